// A cut with a keep list: what it keeps of each kind of cookie file, what it
// lists, and the files it never rewrites.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/testing_hooks.h"
#include "cutting/keep_list.h"
#include "cutting/kept_cookies.h"
#include "keep_fixture.h"
#include "undeletable_folder.h"

namespace {

using Entries = std::vector<std::string>;
namespace fs = std::filesystem;

// Each pass below is given one of these three: the first where something was removed, the second
// where nothing was, the third where a rewrite failed.
const std::string kCut = "Cookies have been 'cut'.";
const std::string kNothingToCut = "No Cookies to cut in the previous cookie file locations.";
const std::string kExitBrowser = "Please exit your browser to cut these cookies.";

// The same jar in two spellings: kJarPath for the test's own access through the drive, kJar for
// the code under test.
const std::string kJarPath = "users/ann/cookies.txt";
const std::string kJar = "c:\\users\\ann\\cookies.txt";

// Gives the seven tab-separated fields of a jar line without a line end, which the caller adds so
// that a test can mix them. Cookie("x.org") is "x.org", "FALSE", "/", "FALSE", "0", "n" and "v".
std::string Cookie(const std::string& host, const std::string& name = "n") {
    return host + "\tFALSE\t/\tFALSE\t0\t" + name + "\tv";
}

// A test sets the list with KeepSites, names files with Know, runs a pass with Cut and then asks
// NewEntries for the sites listed since it was last asked.
class KeepCutTest : public cutting_tests::KeepListTest {};

// after tells a deleted jar (nullopt) from one that is still there with the given bytes. entries
// holds the removed sites in the order of their lines, without a leading dot.
struct JarCase {
    const char* what;
    std::string keep;                  // Keep.txt
    std::string jar;                   // before the cut
    std::optional<std::string> after;  // nullopt: deleted
    Entries entries;
    std::string message;
};

// Mixes \r\n, \n, a bare \r and a last line with no end at all. A cookie line that goes takes its
// own line end along, and nothing else may be converted or completed. It is defined before
// kJarCases because that table copies it during initialization.
const std::string kMixedEnds = "# Netscape HTTP Cookie File\r\n\n" + Cookie(".example.com") + "\n" +
                               Cookie("other.org") + "\r\n" + Cookie("www.example.com") + "\r" +
                               "no-dot-no-tab\r\n" + "a.b no tab after the dot\n" +
                               Cookie("last.net");

// Matching works on whole labels: "example.com" keeps "a.example.com" but not "badexample.com".
// Comment lines do not save a jar: "# c" stays beside a kept cookie and goes with the file when
// there is none. A list whose lines are all damaged therefore ends in a whole cut.
const std::vector<JarCase> kJarCases = {
    {"line ends, comments, empty lines and lines without a site stay byte for byte",
     "example.com\r\n",
     kMixedEnds,
     "# Netscape HTTP Cookie File\r\n\n" + Cookie(".example.com") + "\n" +
         Cookie("www.example.com") + "\r" + "no-dot-no-tab\r\n" + "a.b no tab after the dot\n",
     {"other.org", "last.net"},
     kCut},
    {"a jar of kept cookies alone is left as it is",
     "example.com\n",
     "# c\r\n" + Cookie(".example.com") + "\r\n" + Cookie("a.example.com") + "\n",
     "# c\r\n" + Cookie(".example.com") + "\r\n" + Cookie("a.example.com") + "\n",
     {},
     kNothingToCut},
    {"a jar without a kept cookie is cut whole",
     "example.com\n",
     "# c\r\n" + Cookie("x.org") + "\r\n" + Cookie("badexample.com") + "\r\n",
     std::nullopt,
     {"x.org", "badexample.com"},
     kCut},
    {"HttpOnly lines are cookie lines",
     "example.com\n",
     "#HttpOnly_.example.com\tTRUE\t/\tFALSE\t0\tn\tv\n#HttpOnly_x.org\tTRUE\t/\tFALSE\t0\tn\tv\n",
     "#HttpOnly_.example.com\tTRUE\t/\tFALSE\t0\tn\tv\n",
     {"x.org"},
     kCut},
    {"a subdomain keeps its own and its subdomains' cookies, not its parent's",
     "sub.example.com\n",
     Cookie("example.com") + "\n" + Cookie("sub.example.com") + "\n" +
         Cookie(".a.sub.example.com") + "\n" + Cookie("notsub.example.com") + "\n",
     Cookie("sub.example.com") + "\n" + Cookie(".a.sub.example.com") + "\n",
     {"example.com", "notsub.example.com"},
     kCut},
    {"letter case and a leading dot on either side are ignored",
     ".Example.COM\n",
     Cookie(".EXAMPLE.com") + "\r\n" + Cookie("WWW.example.Com") + "\r\n" + Cookie("x.org"),
     Cookie(".EXAMPLE.com") + "\r\n" + Cookie("WWW.example.Com") + "\r\n",
     {"x.org"},
     kCut},
    {"damaged lines of the list keep nothing",
     "exa mple.com\n\texample.com\n\xff.com\n",
     Cookie("example.com") + "\n",
     std::nullopt,
     {"example.com"},
     kCut},
};

TEST_F(KeepCutTest, AJarKeepsExactlyTheLinesOfTheKeptSites) {
    for (const JarCase& c : kJarCases) {
        SCOPED_TRACE(c.what);
        KeepSites(c.keep);
        drive.Write(kJarPath, c.jar);
        // The reset comes before KeepFile and Know, so that what these two set is still in place
        // when Cut runs.
        Globals::ResetForTests();
        Globals::KeepFile = kKeepFile;
        Know(kJar);
        Cut(c.message);
        EXPECT_EQ(NewEntries(), c.entries);
        if (c.after) {
            // Stops here if the jar is gone, since comparing the content of a missing file would
            // say nothing useful.
            ASSERT_TRUE(drive.Exists(kJarPath));
            EXPECT_EQ(drive.Read(kJarPath), *c.after);
        } else {
            EXPECT_FALSE(drive.Exists(kJarPath));
        }
    }
}

TEST_F(KeepCutTest, AnEmptyOrMissingListCutsWholeFilesAsBefore) {
    // The round without a list has to come first: the later rounds write one, and it stays on the
    // drive. The last list has lines but no site in them, and must count as empty.
    for (const std::optional<std::string>& keep :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("\r\n \r\n")}) {
        if (keep) {
            KeepSites(*keep);
        }
        // The comment line would survive a rewrite, so the missing file below shows that the jar
        // was cut whole.
        drive.Write(kJarPath, Cookie("example.com") + "\n# only a comment\n");
        // Without this the jar would be known once more in every round.
        Globals::CookieFileCount = 0;
        Know(kJar);
        Cut(kCut);
        EXPECT_EQ(NewEntries(), Entries{"example.com"});
        EXPECT_FALSE(drive.Exists(kJarPath));
    }
}

TEST_F(KeepCutTest, ARewriteKeepsTheJarsModeAndLeavesNoFileBeside) {
    KeepSites("example.com\n");
    drive.Write(kJarPath, Cookie("example.com") + "\n" + Cookie("x.org") + "\n");
    // 0640 differs from the 0644 that a plainly created file gets under the usual umask of 022, so
    // a mode that was not carried over would show.
    fs::permissions(drive.Native(kJarPath), fs::perms(0640));
    Know(kJar);
    Cut(kCut);
    EXPECT_EQ(fs::status(drive.Native(kJarPath)).permissions(), fs::perms(0640));
    // A rewrite needs a second file for the new content; the folder must hold the jar alone once
    // the pass is over.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(drive.Native("users/ann"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"cookies.txt"});
}

// A jar that is a link, has other names or holds a line too long to be
// rewritten whole is left whole when it holds a kept cookie, cut otherwise.
TEST_F(KeepCutTest, AJarThatIsNeverRewrittenIsLeftWholeOrCutWhole) {
    const std::string kept = Cookie("example.com") + "\n" + Cookie("x.org") + "\n";
    const std::string cut = Cookie("y.org") + "\n";
    // The name alone is 10 bytes over 1 MiB. The site z.org is not on the list, so the line would
    // have to go, yet its length is enough to keep the jar from being rewritten.
    const std::string longLine = Cookie("z.org", std::string(1024 * 1024 + 10, 'n')) + "\n";
    KeepSites("example.com\n");
    struct Case {
        const char* what;
        std::string content;
        bool link;
        bool hardLinked;
    };
    for (const Case& c :
         {Case{"a link", kept, true, false}, Case{"a hard-linked jar", kept, false, true},
          Case{"an over-long line", kept + longLine, false, false}}) {
        SCOPED_TRACE(c.what);
        drive.Write("users/ann/target.txt", c.content);
        // Clears what the round before left. remove takes a link itself, not its target, and
        // merely returns false for a name that does not exist, as in the first round.
        fs::remove(drive.Native(kJarPath));
        fs::remove(drive.Native("users/ann/other-name.txt"));
        if (c.link) {
            // A relative target is resolved from the link's own folder, so this points to
            // users/ann/target.txt whatever the current directory is.
            fs::create_symlink("target.txt", drive.Native(kJarPath));
        } else {
            // Moving the file instead of copying it leaves the jar with a single name, so that
            // only the hard-linked case has two.
            fs::rename(drive.Native("users/ann/target.txt"), drive.Native(kJarPath));
            if (c.hardLinked) {
                fs::create_hard_link(drive.Native(kJarPath),
                                     drive.Native("users/ann/other-name.txt"));
            }
        }
        Globals::CookieFileCount = 0;
        Know(kJar);
        Cut(kNothingToCut);
        EXPECT_EQ(NewEntries(), Entries{});
        EXPECT_EQ(drive.Read(kJarPath), c.content);
        // Putting a new file in place of the name would turn the link into an ordinary file even
        // if the content read through it were right.
        EXPECT_EQ(fs::is_symlink(drive.Native(kJarPath)), c.link);

        // Without a kept cookie it goes whole, as without a list (a link
        // itself, never what it points to).
        if (c.link) {
            drive.Write("users/ann/target.txt", cut);
        } else {
            drive.Write(kJarPath, cut);
        }
        Cut(kCut);
        EXPECT_EQ(NewEntries(), Entries{"y.org"});
        // symlink_status looks at the name itself. A plain exists would follow a link, and one
        // left dangling would pass for deleted.
        EXPECT_FALSE(fs::exists(fs::symlink_status(drive.Native(kJarPath))));
        if (c.link) {
            EXPECT_EQ(drive.Read("users/ann/target.txt"), cut);
        }
    }
}

TEST_F(KeepCutTest, AnotherUsersJarIsNeverRewritten) {
    // Root could write to the file whoever owns it, so the jar can only stay because the pass
    // declines to rewrite it, not because the system refuses.
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    KeepSites("example.com\n");
    const std::string jar = Cookie("example.com") + "\n" + Cookie("x.org") + "\n";
    drive.Write(kJarPath, jar);
    ASSERT_EQ(lchown(drive.Native(kJarPath).c_str(), 65534, 65534), 0);
    Know(kJar);
    Cut(kNothingToCut);
    EXPECT_EQ(drive.Read(kJarPath), jar);
}

TEST_F(KeepCutTest, ARecordFileThatNamesAKeptSiteIsLeftWhole) {
    // The record form cuts a site short: ".abc.uk;path=" gives "www.abc.uk;",
    // which a kept "abc.uk" does not match.
    KeepSites("example.com\nabc.uk\n");
    // The first file names a kept site and one that is not, the second only the latter, the third
    // a site that the list seems to cover but does not.
    drive.Write("users/ann/EMCOOK01.DAT", "domain=.Example.com;path=/\r\ndomain=x.org;path=/\r\n");
    drive.Write("users/ann/EMCOOK02.DAT", "domain=x.org;path=/\r\n");
    drive.Write("users/ann/EMCOOK03.DAT", "domain=.abc.uk;path=/\r\n");
    Know("c:\\users\\ann\\EMCOOK01.DAT");
    Know("c:\\users\\ann\\EMCOOK02.DAT");
    Know("c:\\users\\ann\\EMCOOK03.DAT");
    Cut(kCut);
    // x.org is listed once, from EMCOOK02.DAT. The same site in EMCOOK01.DAT is not listed,
    // because that file stays whole.
    EXPECT_EQ(NewEntries(), (Entries{"x.org", "www.abc.uk;"}));
    EXPECT_TRUE(drive.Exists("users/ann/EMCOOK01.DAT"));
    EXPECT_FALSE(drive.Exists("users/ann/EMCOOK02.DAT"));
    EXPECT_FALSE(drive.Exists("users/ann/EMCOOK03.DAT"));
}

// Kept files remain in the folder, so a phase that went on until no .txt file was left would never
// end. They stand on both sides of bbb.txt by name, and the known jar is cut only if the phase
// gets past them.
TEST_F(KeepCutTest, KeptFilesInTheBrowserFolderStayAndThePhaseEnds) {
    KeepSites("aaa\nzzz\nabc.def/\n");
    drive.Write("windows/cookies/aaa.txt", "x");
    drive.Write("windows/cookies/bbb.txt", "x");
    // Unlike aaa.txt, which is matched by its name, this one is matched by its content, the line
    // "abc.def/".
    drive.Write("windows/cookies/ABCDEF~1.TXT", "n\nv\nabc.def/\n0\n");
    drive.Write("windows/cookies/zzz.txt", "x");
    drive.Write("windows/cookies/index.dat", "i");
    drive.Write(kJarPath, Cookie("x.org") + "\n");
    Know(kJar);
    Cut(kCut);
    EXPECT_EQ(NewEntries(), (Entries{"bbb", "x.org"}));
    EXPECT_TRUE(drive.Exists("windows/cookies/aaa.txt"));
    EXPECT_TRUE(drive.Exists("windows/cookies/ABCDEF~1.TXT"));
    EXPECT_TRUE(drive.Exists("windows/cookies/zzz.txt"));
    EXPECT_FALSE(drive.Exists("windows/cookies/bbb.txt"));
    // index.dat goes although kept .txt files stay beside it.
    EXPECT_FALSE(drive.Exists("windows/cookies/index.dat"));

    // Nothing left to take: the folder's kept files alone do not count.
    Cut(kNothingToCut);
    EXPECT_EQ(NewEntries(), Entries{});
}

TEST_F(KeepCutTest, ARewriteThatFailsLeavesTheJarAsItWasAndTakesTheFailurePath) {
    KeepSites("example.com\n");
    const std::string jar = Cookie("example.com") + "\n" + Cookie("x.org") + "\n";
    // Both jars have to be written before the folder is closed, or the test could not set itself
    // up.
    drive.Write(kJarPath, jar);
    drive.Write("users/bob/cookies.txt", Cookie("y.org") + "\n");
    Know(kJar);
    Know("c:\\users\\bob\\cookies.txt");
    // The new content cannot be made in a folder closed to writing.
    cutting_tests::UndeletableFolder locked(drive.Root().parent_path(), drive.Native("users/ann"));
    if (!locked.Ready()) {
        GTEST_SKIP() << "no honest way to close a folder to writing here: " << locked.Why();
    }
    // The failure ends the pass: the second jar holds nothing to keep and could be deleted, yet it
    // must stay, and x.org must not be listed as removed.
    Cut(kExitBrowser);
    EXPECT_EQ(drive.Read(kJarPath), jar);
    EXPECT_EQ(NewEntries(), Entries{});
    EXPECT_TRUE(drive.Exists("users/bob/cookies.txt"));
}

// The jar is made known once and stays known. The first pass leaves only the example.com line;
// with the list emptied, the second takes that too and the file with it.
TEST_F(KeepCutTest, TheListIsReadAnewByEveryPass) {
    drive.Write(kJarPath, Cookie("example.com") + "\n" + Cookie("x.org") + "\n");
    Know(kJar);
    KeepSites("example.com\n");
    Cut(kCut);
    EXPECT_EQ(NewEntries(), Entries{"x.org"});
    KeepSites("");
    Cut(kCut);
    EXPECT_EQ(NewEntries(), Entries{"example.com"});
    EXPECT_FALSE(drive.Exists(kJarPath));
}

// A process killed in the middle of a rewrite leaves the jar old or new,
// never torn, and no file beside it that the next save keeps.
TEST_F(KeepCutTest, AKillDuringARewriteLeavesTheOldContentOrTheNew) {
    std::string before;
    std::string after;
    // Between 2 and 3 MB of alternating lines make the rewrite long enough for a kill to land
    // inside it. after is what a complete rewrite must give: every kept line, in order, with its
    // own \n.
    for (int i = 0; i < 40000; ++i) {
        const std::string kept = Cookie("example.com", "k" + std::to_string(i)) + "\n";
        const std::string other = Cookie("x.org", "o" + std::to_string(i)) + "\r\n";
        before += kept + other;
        after += kept;
    }
    const KeepList keep(std::vector<std::string>{"example.com"});
    // Without a delay the child may not have begun, and after the longest it may have finished.
    // Both ends are valid, so the test does not depend on the speed of the machine.
    for (const int delayUs : {0, 2000, 8000, 20000, 60000}) {
        drive.Write(kJarPath, before);
        const pid_t child = fork();
        if (child == 0) {
            RewriteJar(kJar, keep);
            // _exit skips destructors, exit handlers and the flushing of stdio buffers, so the
            // child cannot tear down the fixture it shares with the parent or print its output
            // twice.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayUs));
        // SIGKILL cannot be caught, so no cleanup code runs in the child. If it has already ended,
        // it still holds its process id until waitpid, and the signal hits nobody else.
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child can write no more, so the content read next is final.
        waitpid(child, &status, 0);
        const std::string now = drive.Read(kJarPath);
        EXPECT_TRUE(now == before || now == after) << "torn after " << delayUs << " us";
    }
}

}  // namespace
