#pragma once
// File name patterns: "*" stands for any run of characters (none included),
// ASCII letter case is ignored, and a list "a;b" matches when either matches.

#include <string_view>

namespace platform {

bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool MatchesAnyPattern(std::string_view patternList, std::string_view name);

// ASCII-only case folding, as the drives the program was made for.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Strict weak order ignoring ASCII case (ties broken by the bytes), the order
// of every listing.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
