#pragma once
// Lines built for the scrambler's tests, and the one-code scheme alone
// ((c XOR k) + 32), which files written before any escaped character must
// keep matching byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/line_scrambler.h"

namespace store_testing {

inline unsigned KeyCode(std::size_t index) {
    return static_cast<unsigned char>(Globals::ScrambleKey[index % Globals::ScrambleKey.size()]);
}

// Only for lines whose every character has a one-code form.
inline std::string OneCodeScramble(std::string_view plain) {
    std::string scrambled;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        scrambled += static_cast<char>((static_cast<unsigned char>(plain[i]) ^ KeyCode(i)) + 32);
    }
    return scrambled;
}

inline bool HasOneCodeForm(unsigned code, std::size_t index) {
    return (code ^ KeyCode(index)) < 224;
}

// Every code of 0..255 at every key position, each pair once.
inline std::string EveryCodeAtEveryKeyPosition() {
    const std::size_t keyLength = Globals::ScrambleKey.size();
    std::string line(256 * keyLength, '\0');
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i] = static_cast<char>(i / keyLength);
    }
    return line;
}

// Every code that has a one-code form, at every key position, each pair once:
// the character m XOR k scrambles to m + 32, for every m of 0..223.
inline std::string EveryOneCodeCharacterAtEveryKeyPosition() {
    const std::size_t keyLength = Globals::ScrambleKey.size();
    std::string line(224 * keyLength, '\0');
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i] = static_cast<char>((i / keyLength) ^ KeyCode(i));
    }
    return line;
}

}  // namespace store_testing
