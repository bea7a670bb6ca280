// What a cut pass may reach: only the files its paths name through real
// folders. Nothing outside the tree that was walked is read or deleted, and
// nothing but the deleted name changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/window.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::string>;

// Runs cut passes over trees in which links, a NUL byte or a second hard link could lead to files
// the pass must not touch. WriteVictims plants decoy jars outside the drive and under users/bob,
// each link case bends a path towards them, and one ordinary jar is usually there to show that the
// pass carried on. The domain list tells what was read, the drive what was deleted, and a Snapshot
// taken before and after proves the outside folder unchanged.
const std::string kCut = "Cookies have been 'cut'.";
const std::string kJar = ".abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n";
// Its site differs from kJar's, so "victim.org" in the domain list betrays a decoy that was read
// even if it was not deleted.
const std::string kVictimJar = ".victim.org\tTRUE\t/\tFALSE\t0\tn\tv\r\n";

// Every regular file below folder with its bytes, links as what they point to;
// no link is followed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded with its target's bytes.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

// The known paths are visited in the order given, which matters for duringPass: it strikes while
// the first of them is being handled.
struct LinkCase {
    const char* name;
    // Builds the tree in the drive; outside is a folder beside the drive.
    std::function<void(testing_support::TempDrive&, const fs::path& outside)> arrange;
    std::vector<std::string> known;
    Entries entries;                // listed by the pass
    std::vector<std::string> gone;  // drive files the pass deletes
    std::vector<std::string> kept;  // drive files it must leave
    // Runs at the pass's first yield, after the first known file was found readable.
    std::function<void(testing_support::TempDrive&, const fs::path& outside)> duringPass = {};
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

void Link(const fs::path& target, const fs::path& link) {
    // Creating a link does not create its parents. The link's own name must still be free, or the
    // next call throws.
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(target, link);
}

// Folders full of cookie files outside the drive and in a corner of it.
void WriteVictims(testing_support::TempDrive& drive, const fs::path& outside) {
    // The decoys fit both phases of a pass: jars to be named as known files, and a "cookies"
    // subfolder that a linked "windows" would present as the browser's cookie folder.
    for (const fs::path& folder : {outside, drive.Native("users/bob")}) {
        fs::create_directories(folder / "cookies");
        for (const char* name : {"Cookies.txt", "a.txt", "b.dat", "cookies/x.txt", "cookies/y.dat",
                                 "cookies/ABCDEF~1.TXT"}) {
            std::ofstream(folder / name, std::ios::binary) << kVictimJar;
        }
    }
}

// A link in the middle of a path makes the pass skip that file without failing, so the real jar
// named after it is still cut. A link as the last component is treated otherwise: its target is
// read, hence "victim.org", but only the link is deleted.
const std::vector<LinkCase> kCases = {
    {"AMiddleFolderLinkedOutsideTheDrive",
     [](auto& drive, const fs::path& outside) { Link(outside, drive.Native("users/ann/swap")); },
     {"c:\\users\\ann\\swap\\Cookies.txt", "c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {"users/bob/Cookies.txt"}},
    {"AMiddleFolderLinkedInsideTheDrive",
     [](auto& drive, const fs::path&) {
         // The target is on the same drive, which earns the link no exception.
         Link(drive.Native("users/bob"), drive.Native("users/swap"));
     },
     {"c:\\users\\swap\\Cookies.txt", "c:\\users\\swap\\cookies\\x.txt",
      "c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {"users/bob/Cookies.txt", "users/bob/cookies/x.txt"}},
    {"ALinkFoundIgnoringCase",
     [](auto& drive, const fs::path& outside) { Link(outside, drive.Native("users/ann/swap")); },
     {"c:\\USERS\\Ann\\SWAP\\cookies.txt", "c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {}},
    {"WindowsAsALink",
     [](auto& drive, const fs::path& outside) { Link(outside, drive.Native("windows")); },
     {"c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {}},
    {"CookiesAsALinkInsideTheDrive",
     [](auto& drive, const fs::path&) {
         Link(drive.Native("users/bob/cookies"), drive.Native("windows/cookies"));
     },
     {"c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {"users/bob/cookies/x.txt", "users/bob/cookies/y.dat", "users/bob/cookies/ABCDEF~1.TXT"}},
    {"ALastComponentLinkIsReadThroughAndItselfCut",
     [](auto& drive, const fs::path& outside) {
         fs::create_directories(drive.Native("users/ann"));
         fs::create_symlink(outside / "Cookies.txt", drive.Native("users/ann/cookies.txt"));
     },
     {"c:\\users\\ann\\cookies.txt"},
     {"victim.org"},
     {"users/ann/cookies.txt"},
     {}},
    {"AFolderSwappedForALinkBetweenTheWalkAndTheCut",
     [](auto& drive, const fs::path&) { drive.Write("users/ann/swap/Cookies.txt", kJar); },
     {"c:\\users\\ann\\swap\\Cookies.txt", "c:\\users\\ann\\real\\Cookies.txt"},
     {"abc.com"},
     {"users/ann/real/Cookies.txt"},
     {"users/ann/moved/Cookies.txt"},
     [](auto& drive, const fs::path& outside) {
         // The jar was found readable under "swap" before this runs. Afterwards the same path
         // leads outside, so "abc.com" may be listed only once, for the real jar, and the moved
         // one must survive.
         fs::rename(drive.Native("users/ann/swap"), drive.Native("users/ann/moved"));
         Link(outside, drive.Native("users/ann/swap"));
     }},
};

class CutPassLinksTest : public testing_support::MainFormTest,
                         public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CutPassLinksTest, OnlyRealFoldersArePassedThrough) {
    const LinkCase& c = GetParam();
    const fs::path outside = drive.Root().parent_path() / "outside";
    WriteVictims(drive, outside);
    drive.Write("users/ann/real/Cookies.txt", kJar);
    c.arrange(drive, outside);
    for (const std::string& path : c.known) {
        ASSERT_TRUE(Globals::AppendCookieFile(path));
    }
    // Taken after the tree is arranged, so that only the pass itself can cause a difference.
    const auto outsideBefore = Snapshot(outside);

    platform::Timer firstYield(0);
    firstYield.OnTimer = [&] {
        // Switched off first so that it fires once; a second run would try to rename the new link
        // onto the moved folder and throw.
        firstYield.SetEnabled(false);
        if (c.duringPass) {
            c.duringPass(drive, outside);
        }
    };
    // An interval of 0 makes the timer due at once, but it fires only when the pass first yields.
    firstYield.SetEnabled(true);
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);

    EXPECT_EQ(form->TempFileList.Items(), c.entries);
    EXPECT_EQ(Snapshot(outside), outsideBefore);
    for (const std::string& file : c.gone) {
        EXPECT_FALSE(drive.Exists(file)) << file << " should have been cut";
    }
    for (const std::string& file : c.kept) {
        // Decoys on the drive all lie under users/bob, so "bob" in the path tells which content to
        // expect.
        EXPECT_EQ(drive.Read(file), file.find("bob") != std::string::npos ? kVictimJar : kJar)
            << file << " should have been left whole";
    }
}

INSTANTIATE_TEST_SUITE_P(Drives, CutPassLinksTest, ::testing::ValuesIn(kCases),
                         test_support::ByName());

class CutPassReachTest : public testing_support::MainFormTest {};

TEST_F(CutPassReachTest, APathHoldingANulByteNamesNoFile) {
    drive.Write("keep/thesis.doc", "my thesis");
    drive.Write("users/ann/cookies.txt", kJar);
    // The 23 bytes include the NUL and ".txt" after it. The path thus ends in "txt", but a C file
    // call would stop at the NUL and open or delete thesis.doc.
    ASSERT_TRUE(Globals::AppendCookieFile(std::string("c:\\keep\\thesis.doc\0.txt", 23)));
    ASSERT_TRUE(Globals::AppendCookieFile("c:\\users\\ann\\cookies.txt"));
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_EQ(form->TempFileList.Items(), Entries{"abc.com"});
    EXPECT_EQ(drive.Read("keep/thesis.doc"), "my thesis");
    EXPECT_FALSE(drive.Exists("users/ann/cookies.txt"));
}

// The file's mode belongs to every name it has.
TEST_F(CutPassReachTest, AHardLinkedReadOnlyJarIsCutAndItsOtherNameKeepsItsMode) {
    drive.Write("users/ann/cookies.txt", kJar);
    fs::create_directories(drive.Native("keep"));
    fs::create_hard_link(drive.Native("users/ann/cookies.txt"), drive.Native("keep/other.txt"));
    // Both names share one inode, so this makes the jar read-only too. Making it writable in order
    // to delete it would show up in the mode of other.txt below.
    fs::permissions(drive.Native("keep/other.txt"), fs::perms(0444));
    ASSERT_TRUE(Globals::AppendCookieFile("c:\\users\\ann\\cookies.txt"));
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_FALSE(drive.Exists("users/ann/cookies.txt"));
    EXPECT_EQ(fs::status(drive.Native("keep/other.txt")).permissions(), fs::perms(0444));
    EXPECT_EQ(drive.Read("keep/other.txt"), kJar);
}

}  // namespace
