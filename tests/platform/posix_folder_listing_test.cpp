/*
 * Checks the lookups that turn c: paths and patterns into names on a POSIX disk:
 * FirstMatchingFile, MatchingFiles, PathExists and WhereFileStands. Names match and sort without
 * regard to case, and the listings pass over hidden names, folders and pipes. FirstMatchingFile
 * reads the folder anew on each call, so a caller can delete the name it got and ask again until
 * nothing is left; MatchingFiles must give that same sequence at once.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

class PosixFolderListingTest : public ::testing::Test {
  protected:
    testing_support::TempDrive drive;
};

TEST_F(PosixFolderListingTest, GivesTheFirstMatchingNameIgnoringCase) {
    drive.Write("windows/cookies/b.TXT", "x");
    drive.Write("windows/cookies/c.txt", "x");
    drive.Write("windows/cookies/A.Txt", "x");
    drive.Write("windows/cookies/0.dat", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\windows\\cookies\\*.txt"), "A.Txt");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\Windows\\Cookies\\*.DAT"), "0.dat");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\windows\\cookies\\B*"), "b.TXT");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\windows\\cookies\\*.gif"), std::nullopt);
}

TEST_F(PosixFolderListingTest, HiddenFilesFoldersAndSpecialFilesAreNotListed) {
    drive.Write("cookies/.hidden.txt", "x");
    // The folder, the pipe and the link to a folder sort before z.txt, so whichever was wrongly
    // listed would be returned in its place below.
    drive.MakeDir("cookies/a-folder.txt");
    ASSERT_EQ(mkfifo(drive.Native("cookies/b-pipe.txt").c_str(), 0600), 0);
    fs::create_symlink(drive.Native("cookies/a-folder.txt"), drive.Native("cookies/c-link.txt"));
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), std::nullopt);
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\"), std::nullopt);
    drive.Write("cookies/z.txt", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "z.txt");
}

TEST_F(PosixFolderListingTest, ANameThatNoDrivePathCanSpellIsNotListed) {
    // Joined to its folder, "a\\b.txt" would name b.txt inside a folder a.
    drive.Write("cookies/a\\b.txt", "x");
    // This file makes the misread path a real one: a listing that offered the name above would
    // lead its caller to this other file. It is not listed itself, as it lies one folder deeper.
    drive.Write("cookies/a/b.txt", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), std::nullopt);
    drive.Write("cookies/c.txt", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "c.txt");
}

TEST_F(PosixFolderListingTest, APatternEndingInASeparatorMatchesAnyName) {
    drive.Write("cookies/index", "x");
    drive.Write("cookies/Y.dat", "x");
    // Shows the order without case: "i" comes before "y" there, whereas by byte value "Y" (89)
    // would come before "i" (105).
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\"), "index");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\COOKIES/"), "index");
}

TEST_F(PosixFolderListingTest, AMissingFolderOrDriveListsNothing) {
    drive.Write("file.txt", "x");
    // The second pattern uses a file as a folder, and the last two name no drive; all of them give
    // an empty result, not an exception.
    for (const char* pattern :
         {"c:\\missing\\*.txt", "c:\\file.txt\\*", "q:\\*.txt", "*.txt", "relative\\*"}) {
        EXPECT_EQ(platform::FirstMatchingFile(pattern), std::nullopt) << pattern;
    }
}

TEST_F(PosixFolderListingTest, EveryCallIsANewListing) {
    drive.Write("cookies/a.txt", "x");
    drive.Write("cookies/b.txt", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "a.txt");
    fs::remove(drive.Native("cookies/a.txt"));
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "b.txt");
    drive.Write("cookies/A0.txt", "x");
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "A0.txt");
}

TEST_F(PosixFolderListingTest, ASymbolicLinkToAFileIsAnOrdinaryFile) {
    drive.Write("elsewhere/real.txt", "x");
    drive.MakeDir("cookies");
    // A link counts as what it points to, so this one is listed while the link to a folder in the
    // earlier test is not.
    fs::create_symlink(drive.Native("elsewhere/real.txt"), drive.Native("cookies/link.txt"));
    EXPECT_EQ(platform::FirstMatchingFile("c:\\cookies\\*.txt"), "link.txt");
}

}  // namespace

namespace {

// MatchingFiles gives what FirstMatchingFile yields as each named file is deleted in turn.
TEST_F(PosixFolderListingTest, AllMatchingNamesComeInTheOrderDeletingWouldYieldThem) {
    for (const char* name : {"b.TXT", "B.txt", "a~1.txt", "C.txt", ".h.txt", "x.dat"}) {
        drive.Write(std::string("cookies/") + name, "x");
    }
    drive.MakeDir("cookies/folder.txt");
    const std::vector<std::string> all = platform::MatchingFiles("c:\\cookies\\*.txt");
    std::vector<std::string> yielded;
    // The loop ends when nothing matches any more, so it depends on each deletion succeeding.
    while (const std::optional<std::string> first =
               platform::FirstMatchingFile("c:\\cookies\\*.txt")) {
        yielded.push_back(*first);
        // Two of the names differ just in case, so DeleteFile has to take the exact spelling
        // first; otherwise the names yielded would not match the list.
        platform::DeleteFile("c:\\cookies\\" + *first);
    }
    EXPECT_EQ(all, yielded);
    // B.txt and b.TXT are equal without case, and the byte value then decides: "B" (66) comes
    // before "b" (98).
    EXPECT_EQ(all, (std::vector<std::string>{"a~1.txt", "B.txt", "b.TXT", "C.txt"}));
    EXPECT_TRUE(platform::MatchingFiles("c:\\no-such-folder\\*.txt").empty());
}

struct ExistsCase {
    const char* path;
    bool exists;
};

TEST_F(PosixFolderListingTest, PathExistsForAnythingThatStandsThere) {
    drive.Write("cookies/Jar.txt", "");
    drive.MakeDir("cookies/folder");
    ASSERT_EQ(mkfifo(drive.Native("cookies/pipe").c_str(), 0600), 0);
    // The target does not exist, so a check that follows links would answer no; the link itself
    // still occupies the name.
    fs::create_symlink(drive.Native("nowhere"), drive.Native("cookies/dangling"));
    // The asterisk is an ordinary character here, not a wildcard, so the pattern-like path finds
    // nothing although Jar.txt would match it.
    const ExistsCase cases[] = {
        {"c:\\cookies\\Jar.txt", true},  {"c:\\COOKIES\\jar.TXT", true},
        {"c:\\cookies\\folder", true},   {"c:\\cookies\\pipe", true},
        {"c:\\cookies\\dangling", true}, {"c:\\cookies\\gone.txt", false},
        {"c:\\cookies\\*.txt", false},   {"q:\\cookies\\Jar.txt", false},
    };
    for (const ExistsCase& c : cases) {
        EXPECT_EQ(platform::PathExists(c.path), c.exists) << c.path;
    }
}

struct WhereCase {
    const char* path;
    const char* where;  // below the drive's root; nullptr: nothing stands there
};

TEST_F(PosixFolderListingTest, WhereAFileStandsIsOneTextForEverySpellingOfIt) {
    drive.Write("users/ann/Cookies.txt", "x");
    drive.Write("users/ann/cookies.txt", "x");
    drive.Write("users/bob/cookies.txt", "x");
    // In ann two names differ just in case, and each exact spelling must find its own file. The
    // bob paths show other case, a doubled separator, "." and ".." all reduced to one text.
    const WhereCase cases[] = {
        {"c:\\users\\ann\\Cookies.txt", "/users/ann/Cookies.txt"},
        {"c:\\users\\ann\\cookies.txt", "/users/ann/cookies.txt"},
        {"C:\\USERS\\bob\\\\.\\COOKIES.TXT", "/users/bob/cookies.txt"},
        {"c:\\users\\ann\\..\\bob\\cookies.txt", "/users/bob/cookies.txt"},
        {"c:\\users\\cat\\cookies.txt", nullptr},
        {"c:\\users\\bob\\gone.txt", nullptr},
    };
    for (const WhereCase& c : cases) {
        const std::optional<std::string> where = platform::WhereFileStands(c.path);
        if (c.where == nullptr) {
            EXPECT_EQ(where, std::nullopt) << c.path;
        } else {
            // The result is a native path, starting with the drive's root and using the names as
            // they are spelled on disk.
            EXPECT_EQ(where, drive.Root().string() + c.where) << c.path;
        }
    }
}

}  // namespace
