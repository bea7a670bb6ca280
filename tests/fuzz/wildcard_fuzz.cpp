// The wildcard matcher against a plain reference: the table of which prefix
// of the pattern matches which prefix of the name. Also the two comparisons:
// case-insensitive equality, and an order that is total and agrees with it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_environment.h"
#include "platform/wildcard.h"

namespace {

// Folds A to Z by hand, so the result depends on no locale and bytes above 0x7F stay as they are.
char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// matches[j]: the pattern's first i characters match the name's first j.
bool ReferenceMatch(std::string_view pattern, std::string_view name) {
    std::vector<bool> matches(name.size() + 1, false);
    // The row for the empty pattern: it matches the empty prefix of the name and no other.
    matches[0] = true;
    for (char p : pattern) {
        std::vector<bool> next(name.size() + 1, false);
        for (std::size_t j = 0; j <= name.size(); ++j) {
            if (p == '*') {
                // A star either takes nothing (matches[j]) or one character more than it took for
                // the shorter prefix (next[j - 1]). With "a*" on "abc" the row is 0100 after the a
                // and 0111 after the star, so the whole name matches.
                next[j] = matches[j] || (j > 0 && next[j - 1]);
            } else {
                // The star is the one special character; a question mark or a semicolon stands for
                // itself here.
                next[j] = j > 0 && matches[j - 1] && Folded(p) == Folded(name[j - 1]);
            }
        }
        matches = std::move(next);
    }
    return matches[name.size()];
}

// Empty parts count as patterns too: "zz;" is tried as "zz" and then as "", which matches the
// empty name alone.
bool ReferenceMatchAny(std::string_view list, std::string_view name) {
    for (;;) {
        const std::size_t semicolon = list.find(';');
        if (ReferenceMatch(list.substr(0, semicolon), name)) {
            return true;
        }
        if (semicolon == std::string_view::npos) {
            return false;
        }
        list.remove_prefix(semicolon + 1);
    }
}

bool ReferenceEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

// Texts that differ in case alone must still be ordered, as "AB" and "ab" are, but case may decide
// only when all else is equal: "AB" and "ab" both have to come before "abx".
void CheckOrder(std::string_view a, std::string_view b) {
    const bool less = platform::LessIgnoringCase(a, b);
    const bool greater = platform::LessIgnoringCase(b, a);
    fuzzing::Require(!(less && greater), "the order is asymmetric");
    fuzzing::Require((less || greater) == (a != b), "the order is total on different texts");
    if (ReferenceEqual(a, b) && a.size() > 0) {
        const std::string longer = std::string(a) + "x";
        fuzzing::Require(platform::LessIgnoringCase(b, longer),
                         "texts equal ignoring case come before their extensions");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // The length limits bound the reference, whose work grows with the product of both lengths.
    const std::string pattern = provider.ConsumeRandomLengthString(256);
    const std::string name = provider.ConsumeRandomLengthString(256);

    fuzzing::Require(platform::MatchesAnyPattern(pattern, name) == ReferenceMatchAny(pattern, name),
                     "a pattern list matches when one of its patterns matches");
    fuzzing::Require(platform::MatchesWildcard(pattern, name) == ReferenceMatch(pattern, name),
                     "a pattern matches as the reference says");
    fuzzing::Require(platform::EqualsIgnoringCase(pattern, name) == ReferenceEqual(pattern, name),
                     "equality ignores ASCII case only");
    CheckOrder(pattern, name);
    return 0;
}
