/*
 * Checks how names are matched against wildcard patterns and how text is compared without regard
 * to case. A table of labelled cases feeds one parameterized test, which asks for a single pattern
 * against a single name. Plain tests then cover pattern lists joined by semicolons, case-ignoring
 * equality and the order used for sorting. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/wildcard.h"
#include "support/case_name.h"

namespace {

struct WildcardCase {
    const char* label;
    const char* pattern;
    const char* name;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WildcardCase; without it a parameter would be printed as raw bytes.
void PrintTo(const WildcardCase& c, std::ostream* out) {
    *out << c.label;
}

class PosixWildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(PosixWildcardTest, MatchesAsExpected) {
    const WildcardCase& c = GetParam();
    // Both compared values are booleans, so without the added text a failure would not say which
    // pattern and name disagreed.
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
}

// In the false start row, "aab" tried at the first letter of "aaab" fails on the third, so the
// matcher has to try again one letter later, where it fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixWildcardTest,
    ::testing::Values(
        // Plain names compare ignoring ASCII case only.
        WildcardCase{"ASCII case ignored", "Cookies.txt", "cookies.TXT", true},
        WildcardCase{"name shorter", "Cookies.txt", "Cookies.tx", false},
        WildcardCase{"name longer", "Cookies.txt", "Cookies.txt2", false},
        WildcardCase{"both empty", "", "", true},
        WildcardCase{"no folding beyond ASCII", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9",
                     false},  // no folding beyond ASCII
        // "*" stands for any run, none included.
        WildcardCase{"star matches nothing", "*", "", true},
        WildcardCase{"star matches anything", "*", "anything", true},
        WildcardCase{"star matches an empty run", "EMCOOK*.DAT", "emcook.dat", true},
        WildcardCase{"star matches letters and digits", "EMCOOK*.DAT", "EmCook123.Dat", true},
        WildcardCase{"nothing may follow", "EMCOOK*.DAT", "emcook.dat.bak", false},
        WildcardCase{"nothing may precede", "EMCOOK*.DAT", "xemcook.dat", false},
        WildcardCase{"star before an extension", "*.txt", ".txt", true},
        WildcardCase{"extension not at the end", "*.txt", "a.txt.gz", false},
        WildcardCase{"star needs both ends", "a*a", "a", false},
        WildcardCase{"star between equal letters", "a*a", "aa", true},
        WildcardCase{"two pieces", "*ab*ab*", "abab", true},
        WildcardCase{"two pieces missing one", "*ab*ab*", "aab", false},
        WildcardCase{"two stars", "a**b", "ab", true},
        WildcardCase{"false start inside a piece", "*aab*", "aaab",
                     true},  // a false start inside a piece
        // "?" and ";" are ordinary characters here.
        WildcardCase{"question mark is ordinary", "a?c", "abc", false},
        WildcardCase{"question mark matches itself", "a?c", "A?C", true},
        WildcardCase{"semicolon is ordinary", "a;b", "a", false},
        // Patterns that make backtracking matchers take exponential time.
        WildcardCase{"exponential backtracking without a match",
                     "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b",
                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        WildcardCase{"exponential backtracking with a match",
                     "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*",
                     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true}),
    test_support::ByPrintedLabel());

TEST(PosixWildcardListTest, MatchesWhenAnyPatternOfTheListMatches) {
    const std::string walkPattern = "Cookies.txt;EMCOOK*.DAT";
    EXPECT_TRUE(platform::MatchesAnyPattern(walkPattern, "COOKIES.TXT"));
    EXPECT_TRUE(platform::MatchesAnyPattern(walkPattern, "emcook7.dat"));
    // This name begins like the first pattern and ends like the second; one pattern has to match
    // the whole name by itself.
    EXPECT_FALSE(platform::MatchesAnyPattern(walkPattern, "cookies.dat"));
    // Taken as one pattern, the list would match this name, with "*" standing for nothing. Split
    // at the semicolon, neither piece does.
    EXPECT_FALSE(platform::MatchesAnyPattern(walkPattern, "Cookies.txt;EMCOOK.DAT"));
    EXPECT_TRUE(platform::MatchesAnyPattern("Cookies.txt", "cookies.txt"));
}

TEST(PosixCaseFoldingTest, EqualsIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(platform::EqualsIgnoringCase("Windows", "wINDOWS"));
    EXPECT_FALSE(platform::EqualsIgnoringCase("Windows", "Window"));
    EXPECT_FALSE(platform::EqualsIgnoringCase("[", "{"));  // 0x5B and 0x7B are not letters
    // These bytes differ by 0x20, just as "A" and "a" do, so folding by that bit without a check
    // for ASCII letters would make them equal.
    EXPECT_FALSE(platform::EqualsIgnoringCase("\xC4", "\xE4"));
}

TEST(PosixCaseFoldingTest, OrderIgnoresCaseAndBreaksTiesByBytes) {
    // "a" is a prefix of "a.txt" and goes first; "." (0x2E) puts "a.txt" before "ab". "A.txt" and
    // "a.txt" tie once folded, and the bytes 0x41 and 0x61 settle it, so the sorted result is
    // unique although std::sort is not stable.
    std::vector<std::string> names{"b.txt", "_x", "A.txt", "a.txt", "B", "ab", "a"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::LessIgnoringCase(a, b);
    });
    // Letters fold to lower case, so "_" (0x5F) comes before them, not between.
    EXPECT_EQ(names, (std::vector<std::string>{"_x", "a", "A.txt", "a.txt", "ab", "B", "b.txt"}));
    // std::sort needs a strict order: a value is never less than itself, and of two that differ
    // just in case exactly one comes first.
    EXPECT_FALSE(platform::LessIgnoringCase("same", "same"));
    EXPECT_TRUE(platform::LessIgnoringCase("Same", "same"));
    EXPECT_FALSE(platform::LessIgnoringCase("same", "Same"));
}

}  // namespace
