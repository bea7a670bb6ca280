// Removing repeated paths after a search: the first of equal paths stays,
// spelled as found; letter case does not make paths differ, anything else does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "discovery/repeated_paths.h"
#include "support/case_name.h"

namespace {

// Fills the global list of cookie files through AppendCookieFile, runs RemoveRepeatedCookieFiles
// on it and compares what is still in use, the first CookieFileCount slots, with the expected
// list. The list outlives a single test, so it is reset before and after each one: by the fixture
// for the table of cases, by hand in the full-list test.
struct RepeatsCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

void PrintTo(const RepeatsCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeatedPathsTest : public ::testing::TestWithParam<RepeatsCase> {
  protected:
    RepeatedPathsTest() { Globals::ResetForTests(); }
    ~RepeatedPathsTest() override { Globals::ResetForTests(); }
};

TEST_P(RepeatedPathsTest, KeepsTheFirstOfEachPathInOrder) {
    for (const std::string& path : GetParam().before) {
        // A refused path ends the case here; going on would compare a shorter list than the case
        // describes.
        ASSERT_TRUE(Globals::AppendCookieFile(path));
    }

    RemoveRepeatedCookieFiles();

    const std::vector<std::string> after(Globals::CookieFiles.begin(),
                                         Globals::CookieFiles.begin() + Globals::CookieFileCount);
    EXPECT_EQ(after, GetParam().after);
    // Slots freed by the removal must be blank again: with P, Q, P, Q, R the count drops from 5 to
    // 3, so slots 3 and 4 are looked at.
    for (std::size_t i = after.size(); i < GetParam().before.size(); ++i) {
        EXPECT_EQ(Globals::CookieFiles[i], "") << "slot " << i << " is no longer in use";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedPathsTest,
    ::testing::Values(
        RepeatsCase{"Empty", {}, {}}, RepeatsCase{"NoRepeats", {"P", "Q"}, {"P", "Q"}},
        RepeatsCase{"KnownThenFoundAgainWithANewOne", {"P", "Q", "P", "Q", "R"}, {"P", "Q", "R"}},
        RepeatsCase{"SameDriveWalkedTwice", {"P", "Q", "P", "Q", "P", "Q"}, {"P", "Q"}},
        RepeatsCase{"RepeatsAmongTheFound", {"P", "Q", "Q", "P", "R"}, {"P", "Q", "R"}},
        RepeatsCase{"LetterCaseIsNoDifference",
                    {R"(c:\Win\cookies.txt)", R"(C:\WIN\COOKIES.TXT)", R"(c:\win\Cookies.txt)"},
                    {R"(c:\Win\cookies.txt)"}},
        RepeatsCase{"ADoubledBackslashIsADifference",
                    {R"(c:\\cookies.txt)", R"(c:\cookies.txt)", R"(C:\\COOKIES.TXT)"},
                    {R"(c:\\cookies.txt)", R"(c:\cookies.txt)"}},
        RepeatsCase{"OnlyAsciiLettersAreFolded",
                    {"c:\\\xc3\xa9.txt", "c:\\\xc3\x89.txt"},
                    {"c:\\\xc3\xa9.txt", "c:\\\xc3\x89.txt"}}),
    test_support::ByName());

TEST(RepeatedPaths, AFullListOfOnePathRepeatedBecomesOne) {
    Globals::ResetForTests();
    // Appending returns false once the list is full, which ends the loop without the test having
    // to know the capacity.
    while (Globals::AppendCookieFile(R"(c:\a\cookies.txt)")) {
    }
    RemoveRepeatedCookieFiles();
    EXPECT_EQ(Globals::CookieFileCount, 1);
    EXPECT_EQ(Globals::CookieFiles[0], R"(c:\a\cookies.txt)");
    EXPECT_EQ(Globals::CookieFiles[100], "");
    Globals::ResetForTests();
}

}  // namespace
