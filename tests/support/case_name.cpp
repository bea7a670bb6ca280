/*
 * Builds a test name in one pass: a gap is only remembered when met and written before the next
 * kept character, so "--a  b!" becomes "a_b".
 */
#include "support/case_name.h"

namespace test_support {

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string CaseName(std::string_view label) {
    std::string name;
    bool gap = false;
    for (const char c : label) {
        if (!IsNameCharacter(c)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        name += c;
    }
    return name;
}

}  // namespace test_support
