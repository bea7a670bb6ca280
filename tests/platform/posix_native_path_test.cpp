/*
 * Checks how paths written with a drive letter and backslashes turn into native paths below the
 * folders of a temporary drive. Each test first creates the files and folders it needs, since the
 * result depends on what exists: a component is compared with the real names on the disk.
 * ResolveNativePath gives nothing for a path it cannot place, while NativeNameOf, tested last,
 * gives a name in every case here. The expected spellings assume a file system that tells upper
 * from lower case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/posix/files/native_path.h"
#include "support/temp_drive.h"

namespace {

using platform::posix::ResolveNativePath;

class PosixNativePathTest : public ::testing::Test {
  protected:
    // Gives a plain string, which compares directly with the optional string that
    // ResolveNativePath returns.
    std::string Native(const char* relative) const { return drive.Native(relative).string(); }
    testing_support::TempDrive drive;
};

TEST_F(PosixNativePathTest, ComponentsThatExistAsWrittenAreKept) {
    drive.Write("Windows/Cookies/a.txt", "x");
    EXPECT_EQ(ResolveNativePath("c:\\Windows\\Cookies\\a.txt"), Native("Windows/Cookies/a.txt"));
    // Slashes of both kinds separate, and a run of them counts as one.
    EXPECT_EQ(ResolveNativePath("C:/Windows//Cookies\\\\a.txt"), Native("Windows/Cookies/a.txt"));
    EXPECT_EQ(ResolveNativePath("c:\\"), drive.Root().string());
}

TEST_F(PosixNativePathTest, OtherComponentsAreMatchedIgnoringCase) {
    drive.Write("Windows/Cookies/Index.DAT", "x");
    EXPECT_EQ(ResolveNativePath("c:\\windows\\cookies\\index.dat"),
              Native("Windows/Cookies/Index.DAT"));
    EXPECT_EQ(ResolveNativePath("c:\\WINDOWS\\Cookies\\INDEX.dat"),
              Native("Windows/Cookies/Index.DAT"));
}

TEST_F(PosixNativePathTest, AmongSeveralCaseMatchesTheFirstInOrderIsTaken) {
    drive.MakeDir("Cookies");
    drive.MakeDir("COOKIES");
    // Makes a third folder that differs only in case. In byte order they stand as COOKIES,
    // Cookies, cOOKIES, because capitals sort before small letters.
    drive.Write("cOOKIES/x", "x");
    // No folder is spelled "cookies", so the first of the three is taken.
    EXPECT_EQ(ResolveNativePath("c:\\cookies"), Native("COOKIES"));
    EXPECT_EQ(ResolveNativePath("c:\\Cookies"), Native("Cookies"));  // as written wins
}

TEST_F(PosixNativePathTest, AComponentThatMatchesNothingIsKeptAsWritten) {
    drive.MakeDir("Windows");
    // "windows" still takes the spelling on the disk; from the first component without a match on,
    // the rest stays as typed.
    EXPECT_EQ(ResolveNativePath("c:\\windows\\Missing\\Sub\\f.TXT"),
              Native("Windows/Missing/Sub/f.TXT"));
}

TEST_F(PosixNativePathTest, DotDotNeverLeavesTheDrive) {
    // Drive e: lies beside drive c:'s folder; "c:\\..\\e" is still on c:.
    const auto eRoot = drive.AddDrive('e');
    // This creates a folder named e inside drive c:, apart from the drive e: added above.
    drive.Write("e/cookies.txt", "x");
    EXPECT_EQ(ResolveNativePath("c:\\..\\e\\cookies.txt"), Native("e/cookies.txt"));
    // The first ".." cancels "users", which need not exist; the second has nothing left to cancel
    // and stays at the root. "E" then matches the folder e.
    EXPECT_EQ(ResolveNativePath("c:\\users\\..\\..\\E\\Cookies.txt"), Native("e/cookies.txt"));
    EXPECT_EQ(ResolveNativePath("e:\\..\\c\\x"), (eRoot / "c" / "x").string());
}

TEST_F(PosixNativePathTest, NativePathsAreTakenAsWritten) {
    drive.Write("Data/f.txt", "x");
    // Data exists and data does not, so any matching by case would change this string.
    const std::string lower = Native("data/F.TXT");
    EXPECT_EQ(ResolveNativePath(lower), lower);
    EXPECT_EQ(ResolveNativePath(Native("Data") + "\\f.txt"), Native("Data/f.txt"));
}

TEST_F(PosixNativePathTest, NoDriveOrNoFullPathGivesNothing) {
    EXPECT_EQ(ResolveNativePath("q:\\x"), std::nullopt);
    EXPECT_EQ(ResolveNativePath("relative\\x"), std::nullopt);
    EXPECT_EQ(ResolveNativePath(""), std::nullopt);
    // The length of 6 keeps the NUL and the "b" in the string. The path is refused as a whole, not
    // shortened to "c:\\a".
    EXPECT_EQ(ResolveNativePath(std::string("c:\\a\0b", 6)), std::nullopt);
}

// The walk through folders never follows a link; a link as the last
// component is named as it stands.
TEST_F(PosixNativePathTest, AFolderLinkAboveTheLastComponentGivesNothing) {
    drive.MakeDir("real/sub");
    std::filesystem::create_directory_symlink(drive.Native("real"), drive.Native("link"));
    EXPECT_EQ(ResolveNativePath("c:\\link\\sub"), std::nullopt);
    EXPECT_EQ(ResolveNativePath("c:\\LINK\\sub"), std::nullopt);
    // As the last component the link is still matched ignoring case, and the result names the
    // link, not the folder it points to.
    EXPECT_EQ(ResolveNativePath("c:\\Link"), Native("link"));
    EXPECT_EQ(ResolveNativePath("c:\\real\\SUB"), Native("real/sub"));
}

TEST_F(PosixNativePathTest, EveryDriveOfTheTableResolves) {
    const auto eRoot = drive.AddDrive('e');
    drive.Write("c.txt", "x");
    EXPECT_EQ(ResolveNativePath("E:\\Sub"), (eRoot / "Sub").string());
    EXPECT_EQ(ResolveNativePath("c:\\C.TXT"), Native("c.txt"));
}

}  // namespace

namespace {

// How the command line names a stored path: where it stands, else its folders
// as they stand as far as they exist, the rest as written.
TEST(PosixNativeNameTest, NamesAPathAsFarAsItStands) {
    testing_support::TempDrive drive;
    drive.Write("Users/Ann/Cookies.txt", "x");
    drive.MakeDir("Users/Ann/linked-to");
    std::filesystem::create_directory_symlink(drive.Native("Users/Ann/linked-to"),
                                              drive.Native("Users/Link"));
    const std::string root = drive.Root().string();
    // "." and ".." are folded away before the folders are looked up, so "link\\..\\ann" reaches
    // Ann without entering the link. A "*" is an ordinary name that matches nothing, so
    // "cookies.txt" behind it keeps its small letters. A path without a known drive comes back
    // unchanged.
    const struct {
        const char* stored;
        std::string native;
    } cases[] = {
        {"c:\\users\\ann\\cookies.txt", root + "/Users/Ann/Cookies.txt"},
        {"C:\\Users\\\\.\\Ann\\..\\Ann\\COOKIES.TXT", root + "/Users/Ann/Cookies.txt"},
        {"c:\\users\\ANN\\Gone\\x.txt", root + "/Users/Ann/Gone/x.txt"},
        {"c:\\users\\*\\cookies.txt", root + "/Users/*/cookies.txt"},
        {"c:\\users\\ann\\*.TXT", root + "/Users/Ann/*.TXT"},
        {"c:\\users\\link\\x.txt", root + "/Users/Link/x.txt"},  // not followed
        {"c:\\users\\link\\..\\ann", root + "/Users/Ann"},
        {"q:\\no\\such\\drive.txt", "q:\\no\\such\\drive.txt"},
        {"relative\\x.txt", "relative\\x.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::NativeNameOf(c.stored), c.native) << c.stored;
    }
}

}  // namespace
