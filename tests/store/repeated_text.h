#pragma once

#include <cstddef>
#include <string>

namespace store_test {

// text repeated and cut to exactly length characters.
inline std::string Repeated(const std::string& text, std::size_t length) {
    std::string line;
    while (line.size() < length) {
        line += text;
    }
    line.resize(length);
    return line;
}

}  // namespace store_test
