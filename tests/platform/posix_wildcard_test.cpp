#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/wildcard.h"

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* out) {
    *out << "\"" << c.pattern << "\" ~ \"" << c.name << "\"";
}

class PosixWildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(PosixWildcardTest, MatchesAsExpected) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixWildcardTest,
    ::testing::Values(
        // Plain names compare ignoring ASCII case only.
        WildcardCase{"Cookies.txt", "cookies.TXT", true},
        WildcardCase{"Cookies.txt", "Cookies.tx", false},
        WildcardCase{"Cookies.txt", "Cookies.txt2", false}, WildcardCase{"", "", true},
        WildcardCase{"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false},  // no folding beyond ASCII
        // "*" stands for any run, none included.
        WildcardCase{"*", "", true}, WildcardCase{"*", "anything", true},
        WildcardCase{"EMCOOK*.DAT", "emcook.dat", true},
        WildcardCase{"EMCOOK*.DAT", "EmCook123.Dat", true},
        WildcardCase{"EMCOOK*.DAT", "emcook.dat.bak", false},
        WildcardCase{"EMCOOK*.DAT", "xemcook.dat", false}, WildcardCase{"*.txt", ".txt", true},
        WildcardCase{"*.txt", "a.txt.gz", false}, WildcardCase{"a*a", "a", false},
        WildcardCase{"a*a", "aa", true}, WildcardCase{"*ab*ab*", "abab", true},
        WildcardCase{"*ab*ab*", "aab", false}, WildcardCase{"a**b", "ab", true},
        WildcardCase{"*aab*", "aaab", true},  // a false start inside a piece
        // "?" and ";" are ordinary characters here.
        WildcardCase{"a?c", "abc", false}, WildcardCase{"a?c", "A?C", true},
        WildcardCase{"a;b", "a", false},
        // Patterns that make backtracking matchers take exponential time.
        WildcardCase{"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b",
                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        WildcardCase{"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*",
                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                     true}));

TEST(PosixWildcardListTest, MatchesWhenAnyPatternOfTheListMatches) {
    const std::string walkPattern = "Cookies.txt;EMCOOK*.DAT";
    EXPECT_TRUE(platform::MatchesAnyPattern(walkPattern, "COOKIES.TXT"));
    EXPECT_TRUE(platform::MatchesAnyPattern(walkPattern, "emcook7.dat"));
    EXPECT_FALSE(platform::MatchesAnyPattern(walkPattern, "cookies.dat"));
    EXPECT_FALSE(platform::MatchesAnyPattern(walkPattern, "Cookies.txt;EMCOOK.DAT"));
    EXPECT_TRUE(platform::MatchesAnyPattern("Cookies.txt", "cookies.txt"));
}

TEST(PosixCaseFoldingTest, EqualsIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(platform::EqualsIgnoringCase("Windows", "wINDOWS"));
    EXPECT_FALSE(platform::EqualsIgnoringCase("Windows", "Window"));
    EXPECT_FALSE(platform::EqualsIgnoringCase("[", "{"));  // 0x5B and 0x7B are not letters
    EXPECT_FALSE(platform::EqualsIgnoringCase("\xC4", "\xE4"));
}

TEST(PosixCaseFoldingTest, OrderIgnoresCaseAndBreaksTiesByBytes) {
    std::vector<std::string> names{"b.txt", "_x", "A.txt", "a.txt", "B", "ab", "a"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::LessIgnoringCase(a, b);
    });
    // Letters fold to lower case, so "_" (0x5F) comes before them, not between.
    EXPECT_EQ(names, (std::vector<std::string>{"_x", "a", "A.txt", "a.txt", "ab", "B", "b.txt"}));
    EXPECT_FALSE(platform::LessIgnoringCase("same", "same"));
    EXPECT_TRUE(platform::LessIgnoringCase("Same", "same"));
    EXPECT_FALSE(platform::LessIgnoringCase("same", "Same"));
}

}  // namespace
