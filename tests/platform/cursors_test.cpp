// The directory and file cursors: paths as reported, listing order, what is
// listed and what is not, going up, failures, and the sharing of one read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "discovery/permission_override.h"
#include "platform/cursors.h"
#include "platform/failure.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using platform::DirectoryCursor;
using platform::FileCursor;

constexpr const char* kPattern = "Cookies.txt;EMCOOK*.DAT";

class CursorsTest : public ::testing::Test {
  protected:
    void Put(std::string_view relative) const { drive.Write(relative, "x\r\n"); }

    static std::vector<std::string> Subdirectories(const DirectoryCursor& cursor) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < cursor.ListCount(); ++i) {
            paths.push_back(cursor.List(i));
        }
        return paths;
    }
    static std::vector<std::string> Files(const FileCursor& cursor) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < cursor.ListCount(); ++i) {
            names.push_back(cursor.List(i));
        }
        return names;
    }

    testing_support::TempDrive drive;
};

TEST_F(CursorsTest, ReportsARootWithItsBackslashAndOtherFoldersWithout) {
    drive.MakeDir("windows/system");
    DirectoryCursor dir;
    FileCursor files(kPattern);

    for (const char* root : {R"(c:\)", "c:", "c:/", R"(c:\\)"}) {
        dir.SetPath(root);
        EXPECT_EQ(dir.Path(), R"(c:\)") << root;
    }
    files.SetPath(R"(c:\)");
    EXPECT_EQ(files.Path(), R"(c:\)");

    dir.SetPath(R"(c:\windows\)");
    EXPECT_EQ(dir.Path(), R"(c:\windows)");
    EXPECT_EQ(Subdirectories(dir), std::vector<std::string>{R"(c:\windows\system)"});
    files.SetPath(R"(c:\windows\)");
    EXPECT_EQ(files.Path(), R"(c:\windows)");
}

TEST_F(CursorsTest, ListsSubdirectoriesIgnoringCaseHiddenOnesIncludedLinksLeftOut) {
    for (const char* folder : {"b", "A", "a", ".hidden", "C", "work2"}) {
        drive.MakeDir(folder);
    }
    Put("file.txt");
    fs::create_directory_symlink(drive.Native("a"), drive.Native("link"));
    DirectoryCursor dir;

    dir.SetPath(R"(c:\)");

    EXPECT_EQ(Subdirectories(dir),
              (std::vector<std::string>{R"(c:\.hidden)", R"(c:\A)", R"(c:\a)", R"(c:\b)", R"(c:\C)",
                                        R"(c:\work)", R"(c:\work2)"}));
}

TEST_F(CursorsTest, ListsMatchingOrdinaryFilesOnly) {
    for (const char* name : {"emcook2.dat", "COOKIES.TXT", "EMCOOK1.DAT", "other.txt",
                             ".emcook3.dat", "cookies.txt.old"}) {
        Put(std::string("x/") + name);
    }
    drive.MakeDir("x/emcook4.dat");
    fs::create_symlink("other.txt", drive.Native("x/cookies.txt"));
    ASSERT_EQ(mkfifo(drive.Native("x/emcook5.dat").c_str(), 0600), 0);
    FileCursor files(kPattern);

    files.SetPath(R"(c:\x)");

    EXPECT_EQ(Files(files),
              (std::vector<std::string>{"COOKIES.TXT", "EMCOOK1.DAT", "emcook2.dat"}));
}

TEST_F(CursorsTest, ListsWhatEachPatternMatches) {
    for (const char* name : {"a.txt", "Cookies.txt", "cookies.TXT.txt", "emcook.dat", "EMCOOK1.DAT",
                             "xemcook1.dat", "c", "cs", "zz"}) {
        Put(std::string("x/") + name);
    }
    struct Case {
        const char* pattern;
        std::vector<std::string> listed;
    };
    for (const Case& c : std::vector<Case>{{"*",
                                            {"a.txt", "c", "Cookies.txt", "cookies.TXT.txt", "cs",
                                             "emcook.dat", "EMCOOK1.DAT", "xemcook1.dat", "zz"}},
                                           {"*.TXT", {"a.txt", "Cookies.txt", "cookies.TXT.txt"}},
                                           {"c*s*", {"Cookies.txt", "cookies.TXT.txt", "cs"}},
                                           {"*c*",
                                            {"c", "Cookies.txt", "cookies.TXT.txt", "cs",
                                             "emcook.dat", "EMCOOK1.DAT", "xemcook1.dat"}},
                                           {"emcook*.dat", {"emcook.dat", "EMCOOK1.DAT"}},
                                           {"C", {"c"}},
                                           {"zz;c;", {"c", "zz"}},
                                           {"", {}},
                                           {"nothing", {}}}) {
        FileCursor files(c.pattern);
        files.SetPath(R"(c:\x)");
        EXPECT_EQ(Files(files), c.listed) << c.pattern;
    }
}

TEST_F(CursorsTest, ListsNoNameThatADrivePathCannotSpell) {
    drive.MakeDir("x/a\\b");
    drive.MakeDir("x/emcook");
    Put("x/emcook\\..\\..\\victim.dat");
    Put("x/cookies.txt");
    DirectoryCursor dir;
    FileCursor files(kPattern);

    dir.SetPath(R"(c:\x)");
    files.SetPath(R"(c:\x)");

    EXPECT_EQ(Subdirectories(dir), std::vector<std::string>{R"(c:\x\emcook)"});
    EXPECT_EQ(Files(files), std::vector<std::string>{"cookies.txt"});
}

TEST_F(CursorsTest, AChangedPatternListsAgain) {
    Put("x/cookies.txt");
    Put("x/emcook1.dat");
    FileCursor files(kPattern);
    files.SetPath(R"(c:\x)");

    files.SetPattern("emcook*.dat");

    EXPECT_EQ(files.Pattern(), "emcook*.dat");
    EXPECT_EQ(Files(files), std::vector<std::string>{"emcook1.dat"});
}

TEST_F(CursorsTest, GoingUpComesBackToTheParentAndItsListing) {
    drive.MakeDir("a/b/c");
    drive.MakeDir("a/d");
    DirectoryCursor dir;
    dir.SetPath(R"(c:\)");
    dir.SetPath(dir.List(0));
    dir.SetPath(dir.List(0));
    ASSERT_EQ(dir.Path(), R"(c:\a\b)");

    dir.SetPath("..");
    EXPECT_EQ(dir.Path(), R"(c:\a)");
    EXPECT_EQ(Subdirectories(dir), (std::vector<std::string>{R"(c:\a\b)", R"(c:\a\d)"}));
    dir.SetPath("..");
    EXPECT_EQ(dir.Path(), R"(c:\)");
    dir.SetPath("..");
    EXPECT_EQ(dir.Path(), R"(c:\)");  // a root is its own parent
}

TEST_F(CursorsTest, GoingUpFromAFolderEnteredByItsFullPath) {
    drive.MakeDir("a/b/c");
    DirectoryCursor dir;
    dir.SetPath(R"(c:\a\b)");

    dir.SetPath("..");

    EXPECT_EQ(dir.Path(), R"(c:\a)");
    EXPECT_EQ(Subdirectories(dir), std::vector<std::string>{R"(c:\a\b)"});
}

TEST_F(CursorsTest, BackInAParentThatChangedItsListingIsAsItStandsNow) {
    drive.MakeDir("a");
    drive.MakeDir("c");
    DirectoryCursor dir;
    dir.SetPath(R"(c:\)");
    dir.SetPath(dir.List(0));

    drive.MakeDir("b");
    fs::remove(drive.Native("c"));
    dir.SetPath("..");

    EXPECT_EQ(Subdirectories(dir), (std::vector<std::string>{R"(c:\a)", R"(c:\b)", R"(c:\work)"}));
}

TEST_F(CursorsTest, AFolderThatCannotBeEnteredLeavesTheCursorWhereItWas) {
    drive.MakeDir("a/gone");
    drive.MakeDir("a/here");
    drive.AddDrive('d', false);
    DirectoryCursor dir;
    FileCursor files(kPattern);
    dir.SetPath(R"(c:\a)");
    Put("a/cookies.txt");
    files.SetPath(R"(c:\a)");
    fs::remove(drive.Native("a/gone"));

    EXPECT_THROW(dir.SetPath(dir.List(0)), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(c:\missing)"), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(d:\)"), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(q:\)"), platform::Failure);
    EXPECT_THROW(dir.List(2), platform::Failure);
    EXPECT_THROW(files.SetPath(R"(d:\)"), platform::Failure);
    EXPECT_THROW(files.SetPath(R"(c:\a\cookies.txt)"), platform::Failure);

    EXPECT_EQ(dir.Path(), R"(c:\a)");
    EXPECT_EQ(Subdirectories(dir), (std::vector<std::string>{R"(c:\a\gone)", R"(c:\a\here)"}));
    dir.SetPath(dir.List(1));
    EXPECT_EQ(dir.Path(), R"(c:\a\here)");
    EXPECT_EQ(files.Path(), R"(c:\a)");
    EXPECT_EQ(Files(files), std::vector<std::string>{"cookies.txt"});
}

TEST_F(CursorsTest, AFolderClosedToTheUserCannotBeEntered) {
    drive.MakeDir("closed/inside");
    fs::permissions(drive.Native("closed"), fs::perms::none);
    testing_support::WithoutPermissionOverride closedToUs;
    std::error_code closed;
    if (!closedToUs.Active() || fs::is_directory(drive.Native("closed/inside"), closed)) {
        GTEST_SKIP() << "this process reads folders regardless of their permissions";
    }
    DirectoryCursor dir;
    FileCursor files(kPattern);
    dir.SetPath(R"(c:\)");

    EXPECT_EQ(dir.List(0), R"(c:\closed)");
    EXPECT_THROW(dir.SetPath(dir.List(0)), platform::Failure);
    EXPECT_THROW(files.SetPath(R"(c:\closed)"), platform::Failure);
    EXPECT_EQ(dir.Path(), R"(c:\)");
}

TEST_F(CursorsTest, FoldersAreFoundIgnoringLetterCaseAndReportedAsGiven) {
    drive.MakeDir("Windows/Cookies");
    Put("Windows/Cookies/cookies.txt");
    DirectoryCursor dir;
    FileCursor files(kPattern);

    dir.SetPath(R"(c:\WINDOWS\cookies)");
    files.SetPath(R"(c:\windows\COOKIES)");

    EXPECT_EQ(dir.Path(), R"(c:\WINDOWS\cookies)");
    EXPECT_EQ(Files(files), std::vector<std::string>{"cookies.txt"});
}

// The file cursor pointed where the directory cursor has just gone sees what
// a read of its own would see, and a later pointing sees later changes.
TEST_F(CursorsTest, AFileCursorFollowingTheDirectoryCursorSeesTheSameFiles) {
    Put("a/cookies.txt");
    Put("a/EMCOOK1.DAT");
    Put("a/skip.txt");
    drive.MakeDir("a/sub");
    DirectoryCursor dir;
    FileCursor following(kPattern);
    FileCursor onItsOwn(kPattern);
    dir.SetPath(R"(c:\)");

    dir.SetPath(dir.List(0));
    following.SetPath(dir.Path());
    onItsOwn.SetPath(R"(c:\a)");
    EXPECT_EQ(Files(following), Files(onItsOwn));
    EXPECT_EQ(Files(following), (std::vector<std::string>{"cookies.txt", "EMCOOK1.DAT"}));

    Put("a/emcook2.dat");
    dir.SetPath(dir.List(0));
    dir.SetPath("..");
    following.SetPath(dir.Path());
    EXPECT_EQ(Files(following),
              (std::vector<std::string>{"cookies.txt", "EMCOOK1.DAT", "emcook2.dat"}));
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

TEST_F(CursorsTest, GoingDownAndUpKeepsNoDescriptorsBeyondItsDepth) {
    drive.MakeDir("a/b/c/d/e/f/g/h");
    const std::size_t before = OpenDescriptors();
    {
        DirectoryCursor dir;
        FileCursor files(kPattern);
        dir.SetPath(R"(c:\)");
        for (int round = 0; round < 100; ++round) {
            for (int level = 0; level < 8; ++level) {
                dir.SetPath(dir.List(0));
                files.SetPath(dir.Path());
            }
            ASSERT_EQ(dir.Path(), R"(c:\a\b\c\d\e\f\g\h)");
            EXPECT_LE(OpenDescriptors(), before + 9);
            for (int level = 0; level < 8; ++level) {
                dir.SetPath("..");
            }
            ASSERT_EQ(dir.Path(), R"(c:\)");
            dir.SetPath(R"(c:\a\b)");
            dir.SetPath(R"(c:\)");
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
