// The directory and file cursors: paths as reported, listing order, what is
// listed and what is not, going up, failures, and the sharing of one read.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "discovery/permission_override.h"
#include "platform/cursors.h"
#include "platform/failure.h"
#include "platform/testing_hooks.h"
#include "platform/window.h"
#include "support/case_name.h"
#include "support/read_ahead_setting.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using platform::DirectoryCursor;
using platform::FileCursor;
using testing_support::ReadAheadSetting;

// Two patterns split by a semicolon; names are matched whole and without regard to letter case.
constexpr const char* kPattern = "Cookies.txt;EMCOOK*.DAT";

// Gives each test a drive c: of its own. The drive starts with a folder work that no test here
// makes, which is why c:\work turns up in the listings of the root.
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

    // With or without a separator, with a slash or with a doubled backslash, a root comes back in
    // the one form c:\.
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

// A and a differ in case alone and are both listed, A first, so names that tie when case is
// ignored still have a fixed order. The folder work is the drive's own, and the link is missing
// although it leads to a folder that is listed.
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
    // The folder, the link and the pipe made here all have names that the pattern matches, so
    // their kind alone keeps them out. The names .emcook3.dat and cookies.txt.old are ordinary
    // files that fail the pattern, which has to cover the whole name.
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
    // The files come in name order whatever the order of the patterns: "zz;c;" gives c before zz.
    // The empty pattern after its last semicolon adds nothing, just as an empty pattern alone
    // lists nothing.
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

// A backslash is an ordinary character in a native name but a separator in a drive path. Listed as
// it is, the file made here would read as c:\x\emcook\..\..\victim.dat, which spells
// c:\victim.dat, another file. The name does match EMCOOK*.DAT, so the pattern is not what leaves
// it out.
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

    // The new pattern takes effect on the folder the cursor already stands in, with no further
    // SetPath.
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

// The cursor has never stood in c:\a here, so it has no earlier visit to go back to and must work
// out the parent from the path it was given.
TEST_F(CursorsTest, GoingUpFromAFolderEnteredByItsFullPath) {
    drive.MakeDir("a/b/c");
    DirectoryCursor dir;
    dir.SetPath(R"(c:\a\b)");

    dir.SetPath("..");

    EXPECT_EQ(dir.Path(), R"(c:\a)");
    EXPECT_EQ(Subdirectories(dir), std::vector<std::string>{R"(c:\a\b)"});
}

// The listing made on the first visit held a, c and work. Coming back must show b and no longer c,
// so a remembered listing may be used again only while it still holds.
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

// A refused SetPath must change neither the path nor the listing of either cursor, since a walk
// passes over such a folder and goes on from where it stands.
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

    // The listing was read before the folder was removed, so entry 0 is still c:\a\gone and the
    // failure comes from entering it.
    EXPECT_THROW(dir.SetPath(dir.List(0)), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(c:\missing)"), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(d:\)"), platform::Failure);
    EXPECT_THROW(dir.SetPath(R"(q:\)"), platform::Failure);
    // Two folders are listed, so 2 is the first index past the end.
    EXPECT_THROW(dir.List(2), platform::Failure);
    EXPECT_THROW(files.SetPath(R"(d:\)"), platform::Failure);
    EXPECT_THROW(files.SetPath(R"(c:\a\cookies.txt)"), platform::Failure);

    EXPECT_EQ(dir.Path(), R"(c:\a)");
    EXPECT_EQ(Subdirectories(dir), (std::vector<std::string>{R"(c:\a\gone)", R"(c:\a\here)"}));
    // The cursor must still work after the failures, not merely report its old state.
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
    // If the folder inside the closed one can still be seen, permissions do not bind this process
    // and the refusals below could not happen.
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

TEST_F(CursorsTest, APathThroughALinkCannotBeEntered) {
    drive.MakeDir("real/inner");
    Put("real/inner/cookies.txt");
    fs::create_directory_symlink(drive.Native("real"), drive.Native("linked"));
    DirectoryCursor dir;
    FileCursor files(kPattern);

    // The link is refused as the last folder, as a folder on the way, and when it is found by
    // another letter case. The same folder opens by its real path below, so the link is what was
    // refused.
    for (const char* path : {R"(c:\linked)", R"(c:\linked\inner)", R"(c:\LINKED\inner)"}) {
        EXPECT_THROW(dir.SetPath(path), platform::Failure) << path;
        EXPECT_THROW(files.SetPath(path), platform::Failure) << path;
    }
    dir.SetPath(R"(c:\real\inner)");
    files.SetPath(R"(c:\real\inner)");
    EXPECT_EQ(Files(files), std::vector<std::string>{"cookies.txt"});
}

TEST_F(CursorsTest, FoldersAreFoundIgnoringLetterCaseAndReportedAsGiven) {
    drive.MakeDir("Windows/Cookies");
    Put("Windows/Cookies/cookies.txt");
    DirectoryCursor dir;
    FileCursor files(kPattern);

    dir.SetPath(R"(c:\WINDOWS\cookies)");
    files.SetPath(R"(c:\windows\COOKIES)");

    // The path keeps the caller's spelling, not the one on the drive, which is Windows\Cookies.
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
    // Goes down to a\sub and back, so the directory cursor arrives in a anew after the third file
    // was made. A file list kept from its first arrival would lack emcook2.dat.
    dir.SetPath(dir.List(0));
    dir.SetPath("..");
    following.SetPath(dir.Path());
    EXPECT_EQ(Files(following),
              (std::vector<std::string>{"cookies.txt", "EMCOOK1.DAT", "emcook2.dat"}));
}

// The iterator's own descriptor is counted as well. It is there in every call, so counts can be
// compared with each other but are one higher than what the rest of the process holds.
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
            // At most one descriptor for each folder on the way from the root: the root and eight
            // levels make 9. A hundred rounds make a descriptor left behind on any turn add up
            // past this bound.
            EXPECT_LE(OpenDescriptors(), before + 9);
            for (int level = 0; level < 8; ++level) {
                dir.SetPath("..");
            }
            ASSERT_EQ(dir.Path(), R"(c:\)");
            // Jumps two levels at once by full path and back, where the cursor does not pass
            // through a as it does when stepping.
            dir.SetPath(R"(c:\a\b)");
            dir.SetPath(R"(c:\)");
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// ---- Walk sessions and the read-ahead ----

namespace walk {

using Entered = std::function<void(const std::string&)>;

// What a walk through the cursors sees, the way the drive walk goes: each
// folder entered with its subfolders and files, in order, and each folder
// that could not be entered. Paths are given below root.
class Recorder {
  public:
    // The root is level 0: with levels 1 its subfolders are recorded but not gone into.
    Recorder(std::string root, int levels) : root_(std::move(root)), levels_(levels) {}

    std::vector<std::string> Walk(
        DirectoryCursor& dir, FileCursor& files,
        const Entered& entered = [](const std::string&) {}) {
        lines_.clear();
        dir.SetPath(root_);
        files.SetPath(root_);
        Record(dir, files);
        entered(root_);
        Below(dir, files, 1, entered);
        return lines_;
    }

  private:
    // Needs a path that begins with the root. Cutting the root off lets walks of two trees with
    // different names be compared line by line.
    std::string Relative(const std::string& path) const { return path.substr(root_.size()); }

    void Record(const DirectoryCursor& dir, const FileCursor& files) {
        std::string line = Relative(dir.Path()) + ":";
        for (std::size_t i = 0; i < dir.ListCount(); ++i) {
            line += " " + Relative(dir.List(i));
        }
        line += " |";
        for (std::size_t i = 0; i < files.ListCount(); ++i) {
            line += " " + files.List(i);
        }
        lines_.push_back(line);
    }

    void Below(DirectoryCursor& dir, FileCursor& files, int level, const Entered& entered) {
        // Taken once, although the parent may change during the loop. If three folders were
        // counted and two are left after coming back, List(2) throws, and the walk records "passed
        // over 2" instead of stopping.
        const std::size_t count = dir.ListCount();
        for (std::size_t i = 0; i < count; ++i) {
            try {
                dir.SetPath(dir.List(i));
            } catch (const platform::Failure&) {
                lines_.push_back("passed over " + std::to_string(i));
                continue;
            }
            try {
                files.SetPath(dir.Path());
            } catch (const platform::Failure&) {
                lines_.push_back("no files in " + Relative(dir.Path()));
            }
            Record(dir, files);
            entered(dir.Path());
            if (level < levels_) {
                Below(dir, files, level + 1, entered);
            }
            // List(i) in the next round refers to this folder's listing, so the cursor has to be
            // back here first. The continue above skips this because a refused SetPath has not
            // moved the cursor.
            dir.SetPath("..");
        }
    }

    std::string root_;
    int levels_;
    std::vector<std::string> lines_;
};

}  // namespace walk

// Walks one tree with and without read-ahead workers and compares what was recorded; taken tells
// how many folders of the last walk came from the workers.
class WalkSessionTest : public CursorsTest {
  protected:
    // A tree with what the cursors must get right: deep and wide folders,
    // hidden ones, links, names no drive path can spell, and files.
    void BuildTree(const std::string& base, int wide = 1100) const {
        Put(base + "/cookies.txt");
        for (const char* folder :
             {"a/b/c/d/e", "a/B2", ".hidden/x", "Zed", "a\\b", "deep/1/2/3/4/5"}) {
            drive.MakeDir(base + "/" + folder);
        }
        for (const char* file :
             {"a/COOKIES.TXT", "a/b/emcook1.dat", "a/b/c/d/e/cookies.txt", ".hidden/x/cookies.txt",
              "Zed/other.txt", "deep/1/2/3/4/5/cookies.txt"}) {
            Put(base + "/" + file);
        }
        fs::create_directory_symlink(drive.Native(base + "/a"), drive.Native(base + "/link"));
        // Wider than one piece of the shared look at subfolders.
        for (int i = 0; i < wide; ++i) {
            drive.MakeDir(base + "/wide/w" + std::to_string(i));
        }
        Put(base + "/wide/w777/emcook9.dat");
    }

    // Passing any callback, even one that does nothing, changes the walk: it then waits at every
    // folder until the workers are done. Without a callback the walk runs at full speed and races
    // them. The session is declared after the cursor it refers to, so it ends first.
    std::vector<std::string> WalkWithSession(const std::string& root, int levels,
                                             const walk::Entered& entered = {}) {
        DirectoryCursor dir;
        FileCursor files(kPattern);
        platform::WalkSession session(dir, levels);
        walk::Recorder recorder(root, levels);
        const std::vector<std::string> seen =
            recorder.Walk(dir, files, [&](const std::string& path) {
                if (entered) {
                    platform::DirectoryCursorProbe::WaitForReadAhead(dir);
                    entered(path);
                }
            });
        // Read while the session is still open; it ends when this function returns.
        taken = platform::DirectoryCursorProbe::FoldersTakenFromReadAhead(dir);
        return seen;
    }

    std::size_t taken = 0;
};

TEST_F(WalkSessionTest, ReadAheadListsExactlyWhatAWalkWithoutItLists) {
    BuildTree("tree");
    std::vector<std::string> without;
    {
        ReadAheadSetting off("0");
        without = WalkWithSession(R"(c:\tree)", 4);
        EXPECT_EQ(taken, 0u);
    }
    // Four levels of this tree hold 1113 folders: wide with its 1100, the four from a down to d,
    // B2, .hidden and x, Zed, and the four from deep down to 3. The link and the name with a
    // backslash are not entered, nor are the folders at level five.
    const std::size_t entered = without.size() - 1;  // every line but the root's
    ASSERT_GT(entered, 1100u);
    for (const char* threads : {"1", "8"}) {
        ReadAheadSetting on(threads);
        // The walk as fast as it goes: some folders are read by the workers, some not.
        EXPECT_EQ(WalkWithSession(R"(c:\tree)", 4), without) << threads << " workers";
        // How many folders the workers win in a race varies from run to run, so the test asks for
        // more than none and leaves the exact count to the walk that waits.
        EXPECT_GT(taken, 0u) << threads << " workers";
        // The workers let finish at every folder: every folder is theirs.
        EXPECT_EQ(WalkWithSession(R"(c:\tree)", 4, [](const std::string&) {}), without)
            << threads << " workers";
        EXPECT_EQ(taken, entered) << threads << " workers";
    }
}

// Every folder read ahead holds a descriptor until the walk takes it.
TEST_F(WalkSessionTest, ReadAheadStaysWithinAFewDescriptors) {
    BuildTree("tree");
    std::vector<std::string> without;
    {
        ReadAheadSetting off("0");
        without = WalkWithSession(R"(c:\tree)", 4);
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit few = saved;
    // Leaves room for 48 more descriptors while the tree has over a thousand folders to read
    // ahead, so the workers have to hold back until the walk has taken some.
    few.rlim_cur = OpenDescriptors() + 48;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    ReadAheadSetting on("8");
    const std::vector<std::string> with =
        WalkWithSession(R"(c:\tree)", 4, [](const std::string&) {});
    // Put back before the checks, so that neither their reports nor later tests run short of
    // descriptors.
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(with, without);
    // The low limit may slow the workers but must not push folders back to the walk: all of them
    // are still taken from the read-ahead.
    EXPECT_EQ(taken, without.size() - 1);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of its sanitizers through __has_feature, GCC through the __SANITIZE_ macros tested
// below. The two conditions stay nested because a compiler without __has_feature could not parse
// its use in a single one.
#define CRUMBSWEEP_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || \
    defined(CRUMBSWEEP_TEST_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Looks for the VmSize line, which gives the size in kilobytes, and passes over the rest of every
// other line. Gives 0 when there is no such line.
std::size_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmSize:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Under an address-space limit that leaves no room for a thread's stack, but
// plenty for the walk, and with few descriptors: the walk lists what it lists
// without workers, and lets go of each folder it leaves.
TEST_F(WalkSessionTest, AWalkWhoseWorkersCannotStartListsAsWithoutThem) {
    if (kSanitized) {
        GTEST_SKIP() << "a sanitizer's own allocations do not fit the limit";
    }
    // 200 wide folders against 48 spare descriptors: a walk that kept hold of the folders it
    // leaves would run out.
    BuildTree("tree", 200);
    std::vector<std::string> without;
    {
        ReadAheadSetting off("0");
        without = WalkWithSession(R"(c:\tree)", 4);
    }
    ReadAheadSetting on("8");
    // Runs in the child process of EXPECT_EXIT, so the limits end with it and do not reach other
    // tests. The exit code tells what went wrong: 2 when a limit could not be set, 3 when the walk
    // threw, 1 when it listed something else, left workers running or kept descriptors.
    const auto walkWithinTheLimit = [&] {
        constexpr std::size_t kLessThanAThreadStack = 2 * 1024 * 1024;
        const rlimit bounded{AddressSpaceInUse() + kLessThanAThreadStack,
                             AddressSpaceInUse() + kLessThanAThreadStack};
        const std::size_t before = OpenDescriptors();
        const rlimit few{before + 48, before + 48};
        if (setrlimit(RLIMIT_AS, &bounded) != 0 || setrlimit(RLIMIT_NOFILE, &few) != 0) {
            std::_Exit(2);
        }
        bool same = false;
        try {
            same = WalkWithSession(R"(c:\tree)", 4) == without;
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(same && platform::RunningReadAheadWorkers() == 0 && OpenDescriptors() == before
                       ? 0
                       : 1);
    };
    EXPECT_EXIT(walkWithinTheLimit(), ::testing::ExitedWithCode(0), "");
}

// Nothing changes during this walk; the age of the folders alone must make the cursor read them
// itself.
TEST_F(WalkSessionTest, FoldersThatWereJustChangedAreNeverTakenFromTheWorkers) {
    BuildTree("tree", 0);
    ReadAheadSetting on("8", false);  // the system's clock: every folder here is too new to tell

    WalkWithSession(R"(c:\tree)", 4);

    EXPECT_EQ(taken, 0u);
}

// A change made after the workers read a folder and before the walk enters it.
struct ChangeCase {
    const char* name;
    // Gets the native folder of the tree to change. It is a plain function pointer, so the lambdas
    // given for it cannot capture anything.
    void (*change)(const fs::path& base);
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class WalkSessionChangeTest : public WalkSessionTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

// The change destroys part of the tree, so two equal trees are built: one is walked without
// workers and two with them. Their recorded lines can be compared because the paths are given
// below each root.
TEST_P(WalkSessionChangeTest, IsSeenAsByAWalkWithoutReadAhead) {
    for (const char* base : {"one", "two"}) {
        for (const char* file : {"a/cookies.txt", "b/cookies.txt", "b/sub/cookies.txt",
                                 "b/sub/deeper/emcook1.dat", "c/cookies.txt"}) {
            Put(std::string(base) + "/" + file);
        }
    }
    const auto changeOnEnteringA = [&](const char* base) {
        return [this, base](const std::string& path) {
            // The folder a comes first in the listing, so at this point b and c are still ahead of
            // the walk. WalkWithSession has waited for the workers before it calls this, so what
            // they read of b is older than the change.
            if (path == std::string(R"(c:\)") + base + R"(\a)") {
                GetParam().change(drive.Native(base));
            }
        };
    };
    std::vector<std::string> without;
    {
        ReadAheadSetting off("0");
        without = WalkWithSession(R"(c:\one)", 8, changeOnEnteringA("one"));
    }
    ReadAheadSetting on("8");
    const std::vector<std::string> with = WalkWithSession(R"(c:\two)", 8, changeOnEnteringA("two"));

    EXPECT_EQ(with, without);
    EXPECT_GT(taken, 0u);  // the folders left as they were are taken from the workers
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WalkSessionChangeTest,
    ::testing::Values(
        ChangeCase{"Renamed", [](const fs::path& base) { fs::rename(base / "b", base / "b2"); }},
        ChangeCase{"SubfolderRenamed",
                   [](const fs::path& base) { fs::rename(base / "b/sub", base / "b/sub2"); }},
        ChangeCase{"Emptied",
                   [](const fs::path& base) {
                       // The folder b itself stays and is still entered, but what was read of it,
                       // one subfolder and one file, is gone.
                       fs::remove_all(base / "b/sub");
                       fs::remove(base / "b/cookies.txt");
                   }},
        ChangeCase{"GainedAFile",
                   [](const fs::path& base) { std::ofstream(base / "b/sub/EMCOOK2.DAT") << "x"; }},
        ChangeCase{"ReplacedByALink",
                   [](const fs::path& base) {
                       // The link leads to a real folder with a matching file, so following it
                       // would show up as extra lines.
                       fs::remove_all(base / "b");
                       fs::create_directory_symlink(base / "c", base / "b");
                   }},
        ChangeCase{"ReplacedByAnotherFolder",
                   [](const fs::path& base) {
                       // The new folder has the same path as the one the workers read, so the path
                       // alone cannot tell that their reading is out of date.
                       fs::remove_all(base / "b");
                       fs::create_directories(base / "b/other");
                       std::ofstream(base / "b/other/cookies.txt") << "x";
                   }},
        ChangeCase{"DeeperFolderReplacedByAFile",
                   [](const fs::path& base) {
                       // Changes what is listed two levels below the tree's folder, while b keeps
                       // its own entries.
                       fs::remove_all(base / "b/sub/deeper");
                       std::ofstream(base / "b/sub/deeper") << "x";
                   }}),
    test_support::ByName());

// A wide folder is read in parts, yielding between them (here between every
// two), before the cursor reports anything of it.
TEST_F(WalkSessionTest, AWideFolderIsReadYieldingWhileTheCursorStillStandsInItsParent) {
    BuildTree("tree", 3000);
    platform::SetReadPauseInterval(std::chrono::microseconds(0));
    for (const char* threads : {"0", "8"}) {
        ReadAheadSetting setting(threads);
        DirectoryCursor dir;
        platform::WalkSession session(dir, 8);
        dir.SetPath(R"(c:\tree)");
        const std::string wide = R"(c:\tree\wide)";
        const std::string parentAsItStands = dir.Path() + " " + std::to_string(dir.ListCount());
        // What the workers read of it no longer stands: the window thread reads it.
        platform::DirectoryCursorProbe::WaitForReadAhead(dir);
        // Makes the folder differ from what the workers read, which forces the read, and so the
        // yields, onto the thread of this test. The name holds the thread count, so the second
        // round adds a folder of its own.
        drive.MakeDir(std::string("tree/wide/late-") + threads);

        std::vector<std::string> seenAtYields;
        bool nestedCallRefused = false;
        // Fires whenever the event loop gets a turn, so each yield leaves at least a chance to
        // look at the cursor.
        platform::Timer everyPass(0);
        everyPass.OnTimer = [&] {
            seenAtYields.push_back(dir.Path() + " " + std::to_string(dir.ListCount()));
            try {
                dir.SetPath("..");
            } catch (const platform::Failure&) {
                nestedCallRefused = true;
            }
        };
        everyPass.SetEnabled(true);
        dir.SetPath(wide);
        everyPass.SetEnabled(false);

        // With no yield seen, the loop below would pass without having checked anything.
        ASSERT_FALSE(seenAtYields.empty()) << threads;
        for (const std::string& seen : seenAtYields) {
            EXPECT_EQ(seen, parentAsItStands) << threads;
        }
        EXPECT_TRUE(nestedCallRefused) << threads;
        EXPECT_EQ(dir.Path(), wide);
        // The 3000 folders include w777. The first round adds late-0 and finds 3001; the second
        // also has late-8 and finds 3002.
        EXPECT_EQ(dir.ListCount(), threads == std::string("0") ? 3001u : 3002u);
    }
    platform::SetReadPauseInterval(std::chrono::microseconds(-1));
}

TEST_F(WalkSessionTest, EndingStopsTheWorkersAndLetsGoOfTheDrive) {
    BuildTree("tree");
    ReadAheadSetting on("8");
    const std::size_t before = OpenDescriptors();
    DirectoryCursor dir;
    {
        platform::WalkSession session(dir, 8);
        dir.SetPath(R"(c:\tree)");
        // Entry 0 is .hidden, so entry 1 is a.
        dir.SetPath(dir.List(1));  // in the middle of the walk, as after a Cancel
        ASSERT_EQ(dir.Path(), R"(c:\tree\a)");
        EXPECT_EQ(platform::RunningReadAheadWorkers(), 8u);
        EXPECT_GT(OpenDescriptors(), before);
    }
    // The end of the session waits for the workers: none may be left as soon as the block is over,
    // and the descriptors they held are closed by then.
    EXPECT_EQ(platform::RunningReadAheadWorkers(), 0u);
    EXPECT_EQ(OpenDescriptors(), before);
    // The cursor stays where it stood, and goes on outside a session.
    EXPECT_EQ(dir.Path(), R"(c:\tree\a)");
    EXPECT_EQ(Subdirectories(dir), (std::vector<std::string>{R"(c:\tree\a\b)", R"(c:\tree\a\B2)"}));
    // The descriptors of the walk are gone, so from here the cursor has to find the parent by
    // path.
    dir.SetPath("..");
    EXPECT_EQ(dir.Path(), R"(c:\tree)");
    EXPECT_EQ(OpenDescriptors(), before);
}

// Stricter than the bound by depth in the test of going down and up: without a session both
// cursors close what they open before SetPath returns, even two levels down.
TEST_F(CursorsTest, OutsideAWalkSessionNoDescriptorIsHeld) {
    drive.MakeDir("a/b");
    const std::size_t before = OpenDescriptors();
    DirectoryCursor dir;
    FileCursor files(kPattern);

    dir.SetPath(R"(c:\)");
    files.SetPath(R"(c:\)");
    EXPECT_EQ(OpenDescriptors(), before);
    dir.SetPath(dir.List(0));
    dir.SetPath(dir.List(0));
    EXPECT_EQ(dir.Path(), R"(c:\a\b)");
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(ReadAheadThreads, TakesAWholeNumberUpTo64AndTheDefaultForAnythingElse) {
    struct Case {
        const char* setting;
        int threads;
    };
    // A number out of range is not drawn to the nearest end: 65 gives 8, not 64, and -1 gives 8,
    // not 0. Text after the digits spoils the number, so 3x is not 3, and a number too large for
    // any integer type falls back in the same way.
    for (const Case& c : std::vector<Case>{{"0", 0},
                                           {"1", 1},
                                           {"16", 16},
                                           {"64", 64},
                                           {"65", 8},
                                           {"-1", 8},
                                           {"3x", 8},
                                           {"x", 8},
                                           {"", 8},
                                           {"99999999999999999999", 8}}) {
        // Lasts for one round of the loop, so the check after the loop runs with none in force.
        testing_support::ReadAheadSetting setting(c.setting);
        EXPECT_EQ(platform::ReadAheadThreads(), c.threads) << '"' << c.setting << '"';
    }
    EXPECT_EQ(platform::ReadAheadThreads(), platform::kDefaultReadAheadThreads);  // no setting
}

}  // namespace
