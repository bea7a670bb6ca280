/*
 * Replaces %1 to %9 in a text with the given parts, in one pass.
 */
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/texts.h"

namespace platform {

std::string Filled(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // With two parts, "%3" fails the last test and stays as written, as does a '%' at the end.
        const bool namesPart = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' &&
                               text[at + 1] <= '9' &&
                               static_cast<std::size_t>(text[at + 1] - '1') < parts.size();
        if (namesPart) {
            filled += *(parts.begin() + (text[at + 1] - '1'));
            // Steps over the digit; only text is scanned, so a "%2" inside an inserted part stays
            // literal.
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

}  // namespace platform
