// The cut pass and "Cut Cookies Now": what is listed, what is deleted, what
// survives, and the one message that closes each pass.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"
#include "support/main_form_fixture.h"
#include "undeletable_folder.h"

namespace {

using testing_support::MainFormTest;
using Entries = std::vector<std::string>;

const std::string kCut = "Cookies have been 'cut'.";
const std::string kNothingToCut = "No Cookies to cut in the previous cookie file locations.";
const std::string kExitBrowser = "Please exit your browser to cut these cookies.";
const std::string kReadInPart =
    "A cookie file was too large for all its sites to be listed; those found in the part that "
    "could be read are shown.";

const std::string kCookieJar =
    "# Netscape HTTP Cookie File\r\n\r\n.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n"
    "www.x.org\tFALSE\t/\tFALSE\t0\tn\tv\r\n";
const std::string kRecordFile = "x\r\nDomain=.Abc.Com;path=/\r\ndomain=localhost;path=/\r\n";

// Files that no pass may delete: others in the browser cookie folder (not
// cookie files, hidden, in a subfolder, folders with cookie names) and others
// beside the known cookie files.
const std::vector<std::string> kNeighbours = {
    "windows/cookies/readme.doc",
    "windows/cookies/index.dat.old",
    "windows/cookies/cookies.txt.bak",
    "windows/cookies/.hidden.txt",
    "windows/cookies/.hidden.dat",
    "windows/cookies/saved.txt/inner.txt",
    "windows/cookies/saved.dat/in.dat",
    "windows/cookies/sub/x.txt",
    "windows/cookies.txt",
    "users/ann/bookmarks.html",
    "users/ann/cookies.txt.old",
    "users/ann/cache/EMCOOK02.DAT",
};

class CutPassTest : public MainFormTest {
  protected:
    CutPassTest() {
        for (const std::string& neighbour : kNeighbours) {
            drive.Write(neighbour, "keep me\r\n");
        }
    }

    void TearDown() override {
        for (const std::string& neighbour : kNeighbours) {
            EXPECT_EQ(drive.Read(neighbour), "keep me\r\n") << "a pass touched " << neighbour;
        }
    }

    static void Know(const std::string& path) { ASSERT_TRUE(Globals::AppendCookieFile(path)); }

    // The entries appended to the domain list since the last call.
    Entries NewEntries() {
        const Entries& all = form->TempFileList.Items();
        Entries fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    void ExpectGone(const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            EXPECT_FALSE(drive.Exists(file)) << file << " should have been cut";
        }
    }
    void ExpectKept(const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            EXPECT_TRUE(drive.Exists(file)) << file << " should have been left";
        }
    }

  private:
    std::size_t seen_ = 0;
};

TEST_F(CutPassTest, CutCookiesNowCutsTheFolderThenTheKnownFilesAndListsTheirSites) {
    drive.Write("windows/cookies/ab.cd.txt", "anything\r\n");
    drive.Write("windows/cookies/ABCDEF~1.TXT", "n\nv\nabc.def/\n0\n");
    drive.Write("windows/cookies/plain.txt", "");
    drive.Write("windows/cookies/index.dat", "i");
    drive.Write("windows/cookies/Other.DAT", "o");
    drive.Write("users/ann/cookies.txt", kCookieJar);
    drive.Write("users/ann/cache/EMCOOK01.DAT", kRecordFile);
    Know("c:\\users\\ann\\cookies.txt");
    Know("c:\\users\\ann\\cache\\EMCOOK01.DAT");

    dialogs.ExpectMessage(kCut);
    form->MnuCut.Click();

    EXPECT_EQ(NewEntries(),
              (Entries{"ab", "abc.def/", "plain", "abc.com", "www.x.org", "www.abc.com", "loc"}));
    ExpectGone({"windows/cookies/ab.cd.txt", "windows/cookies/ABCDEF~1.TXT",
                "windows/cookies/plain.txt", "windows/cookies/index.dat",
                "windows/cookies/Other.DAT", "users/ann/cookies.txt",
                "users/ann/cache/EMCOOK01.DAT"});

    // The list of known files is kept: a second pass finds nothing, and a
    // file written anew at a known place is cut again by the next one.
    EXPECT_EQ(Globals::CookieFileCount, 2);
    dialogs.ExpectMessage(kNothingToCut);
    form->MnuCut.Click();
    EXPECT_EQ(NewEntries(), Entries{});

    drive.Write("users/ann/cookies.txt", kCookieJar);
    dialogs.ExpectMessage(kCut);
    form->MnuCut.Click();
    EXPECT_EQ(NewEntries(), (Entries{"abc.com", "www.x.org"}));
    ExpectGone({"users/ann/cookies.txt"});
}

TEST_F(CutPassTest, CutCookiesNowWithoutKnownFilesCutsNothing) {
    drive.Write("windows/cookies/ab.txt", "a");
    drive.Write("windows/cookies/index.dat", "i");
    dialogs.ExpectMessage("No cookie files have been found.");
    form->MnuCut.Click();
    EXPECT_EQ(NewEntries(), Entries{});
    ExpectKept({"windows/cookies/ab.txt", "windows/cookies/index.dat"});
}

TEST_F(CutPassTest, AFolderWithoutTextFilesIsLeftAloneAndNoSiteMeansNothingToCut) {
    drive.Write("windows/cookies/index.dat", "i");
    drive.Write("windows/cookies/Other.DAT", "o");
    drive.Write("users/ann/comments.txt", "# only a comment\r\n");
    drive.Write("users/ann/empty.txt", "");
    drive.Write("users/ann/cache/EMCOOK03.DAT", "no key here\r\n");
    Know("c:\\windows\\cookies\\*.dat");  // the folder entry a first run may store
    Know("c:\\users\\ann\\comments.txt");
    Know("c:\\users\\ann\\empty.txt");
    Know("c:\\users\\ann\\cache\\EMCOOK03.DAT");

    dialogs.ExpectMessage(kNothingToCut);
    form->CutCookies(true);

    EXPECT_EQ(NewEntries(), Entries{});
    ExpectKept({"windows/cookies/index.dat", "windows/cookies/Other.DAT", "users/ann/empty.txt"});
    ExpectGone({"users/ann/comments.txt", "users/ann/cache/EMCOOK03.DAT"});
}

TEST_F(CutPassTest, AFileThatIsHandedOverSetsTheOutcomeWithoutASite) {
    drive.Write("users/ann/cookies.txt", "no tab in this line\r\n");
    Know("c:\\users\\ann\\cookies.txt");
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_EQ(NewEntries(), Entries{});
    ExpectGone({"users/ann/cookies.txt"});
}

std::string JoinedBy(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// Cookie jars in the shapes that curl, wget, Python's cookie jar and aria2
// write: header comments, a blank line, HttpOnly cookies behind their prefix.
TEST_F(CutPassTest, JarsAsTodaysToolsWriteThemListTheirSitesWhateverTheirLineEnds) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Entries entries;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"curl",
         {"# Netscape HTTP Cookie File", "# https://curl.se/docs/http-cookies.html",
          "# This file was generated by libcurl! Edit at your own risk.", "",
          "#HttpOnly_.example.com\tTRUE\t/\tTRUE\t0\tsid\t31d4d96e",
          "#HttpOnly_login.example.org\tFALSE\t/\tTRUE\t1767225600\tsession\tabc",
          "www.example.net\tFALSE\t/\tFALSE\t1767225600\tlang\ten"},
         {"example.com", "login.example.org", "www.example.net"},
         kCut},
        {"wget",
         {"# HTTP Cookie File", "# Generated by Wget on 2026-12-01 10:00:00.",
          "# Edit at your own risk.", "", ".shop.example\tTRUE\t/\tFALSE\t0\tcart\t3"},
         {"shop.example"},
         kCut},
        {"only HttpOnly cookies",
         {"# Netscape HTTP Cookie File", "# This is a generated file!  Do not edit.", "",
          "#HttpOnly_.bank.example\tTRUE\t/\tTRUE\t0\tauth\tz"},
         {"bank.example"},
         kCut},
        {"aria2, no header",
         {".a.example\tTRUE\t/\tFALSE\t0\tk\tv", "b.example\tFALSE\t/\tFALSE\t0\tk\tv"},
         {"a.example", "b.example"},
         kCut},
        {"a bare prefix and prefixes that are comments",
         {"# Netscape HTTP Cookie File", "#HttpOnly_", "#httponly_.x.com\tTRUE",
          "#HttpOnly_#y.com\tTRUE"},
         {},
         kNothingToCut},
        {"only header comments",
         {"# Netscape HTTP Cookie File", "# This is a generated file!  Do not edit.", ""},
         {},
         kNothingToCut},
    };
    Know("c:\\users\\ann\\cookies.txt");
    for (const Case& c : cases) {
        for (const std::string end : {"\n", "\r\n", "\r"}) {
            const std::string shown = std::string(c.what) + (end == "\n"     ? " (LF)"
                                                             : end == "\r\n" ? " (CR LF)"
                                                                             : " (CR)");
            drive.Write("users/ann/cookies.txt", JoinedBy(c.lines, end));
            dialogs.ExpectMessage(c.message);
            form->CutCookies(true);
            EXPECT_EQ(NewEntries(), c.entries) << shown;
            EXPECT_FALSE(drive.Exists("users/ann/cookies.txt")) << shown << " was not cut";
        }
    }
}

TEST_F(CutPassTest, AJarMixingLineEndsListsEveryCookieLine) {
    drive.Write("users/ann/cookies.txt",
                "# Netscape HTTP Cookie File\n.a.com\tT\r\n#HttpOnly_b.com\tF\r"
                "\n\r.c.com\tT\r\r\n#HttpOnly_.d.com\tT\n\n.e.com\tT");
    Know("c:\\users\\ann\\cookies.txt");
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_EQ(NewEntries(), (Entries{"a.com", "b.com", "c.com", "d.com", "e.com"}));
    ExpectGone({"users/ann/cookies.txt"});
}

TEST_F(CutPassTest, FolderTextFilesNameTheirSiteByNameOrByTheirRecord) {
    struct Case {
        const char* what;
        std::string name;
        std::string content;
        Entries entries;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"three lone line feeds", "ABCDEF~1.TXT", "n\nv\nabc.def/\n0\n", {"abc.def/"}, true},
        {"only two line feeds", "ABCDEF~2.TXT", "n\nv\nabc.def/", {}, true},
        {"lines ending in CR LF", "ABCDEF~3.TXT", "n\r\nv\r\nabc.def/\r\n0\r\n", {}, true},
        {"the record is the first line",
         "abcdef~x.y.txt",
         "\n\nsite\nrest\r\n\n\nother\n",
         {"site"},
         true},
        {"NUL bytes in a record",
         "ABCDEF~4.TXT",
         std::string("\0\n\0\nsi\0te\n", 10),
         {std::string("si\0te", 5)},
         true},
        {"a short name is never a record", "ab~.txt", "\n\nnot this\n", {"ab~"}, true},
        {"a tilde elsewhere", "abcdefg~.txt", "\n\nnot this\n", {"abcdefg~"}, true},
        {"no dot in the name", "cookietxt.TXT", "", {"cookietxt"}, true},
        {"an empty record file has no first line", "ABCDEF~5.TXT", "", {}, false},
    };
    for (const Case& c : cases) {
        const std::string file = "windows/cookies/" + c.name;
        drive.Write(file, c.content);
        drive.Write("windows/cookies/index.dat", "i");

        dialogs.ExpectMessage(c.cut ? kCut : kExitBrowser);
        form->CutCookies(true);

        EXPECT_EQ(NewEntries(), c.entries) << c.what;
        EXPECT_EQ(drive.Exists(file), !c.cut) << c.what;
        EXPECT_EQ(drive.Exists("windows/cookies/index.dat"), !c.cut)
            << "the .dat files go after the last .txt file, and only then: " << c.what;
    }
}

TEST_F(CutPassTest, ASilentPassShowsNothingAtAll) {
    drive.Write("users/ann/cookies.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");
    form->CutCookies(false);  // something cut
    form->CutCookies(false);  // nothing to cut
    drive.Write("windows/cookies/ABCDEF~1.TXT", "");
    form->CutCookies(false);  // the failure path
    EXPECT_EQ(NewEntries(), (Entries{"abc.com", "www.x.org"}));
    ExpectKept({"windows/cookies/ABCDEF~1.TXT"});
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(CutPassTest, OnlyAPassWithMessagesPutsTheFocusOnTheDomainList) {
    drive.Write("users/ann/cookies.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");
    form->CookieInfoText.SetFocus();
    form->CutCookies(false);
    EXPECT_TRUE(form->CookieInfoText.HasFocus()) << "a silent pass leaves the focus alone";

    dialogs.ExpectMessage(kNothingToCut).WhileShown([this] {
        EXPECT_TRUE(form->TempFileList.HasFocus()) << "the sites are what the user reads next";
    });
    form->CutCookies(true);
    EXPECT_TRUE(form->TempFileList.HasFocus());
}

TEST_F(CutPassTest, ReadOnlyCookieFilesAreCut) {
    drive.Write("windows/cookies/ro.txt", "r");
    drive.Write("windows/cookies/ro.dat", "r");
    drive.Write("users/ann/cookies.txt", kCookieJar);
    for (const char* file :
         {"windows/cookies/ro.txt", "windows/cookies/ro.dat", "users/ann/cookies.txt"}) {
        std::filesystem::permissions(drive.Native(file), std::filesystem::perms::owner_read);
    }
    Know("c:\\users\\ann\\cookies.txt");

    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);

    EXPECT_EQ(NewEntries(), (Entries{"ro", "abc.com", "www.x.org"}));
    ExpectGone({"windows/cookies/ro.txt", "windows/cookies/ro.dat", "users/ann/cookies.txt"});
}

TEST_F(CutPassTest, AFileThatCanBeReadButNotDeletedGivesItsSitesThenEndsThePass) {
    drive.Write("users/ann/first.txt", "first.com\tx\r\n");
    drive.Write("locked/cookies.txt", "b.com\tx\r\nc.com\ty\r\n");
    drive.Write("users/ann/later.txt", "later.com\tx\r\n");
    Know("c:\\users\\ann\\first.txt");
    Know("c:\\locked\\cookies.txt");
    Know("c:\\users\\ann\\later.txt");

    cutting_tests::UndeletableFolder locked(drive.Root().parent_path(), drive.Native("locked"));
    if (!locked.Ready()) {
        GTEST_SKIP() << "no honest way to make a file undeletable here: " << locked.Why();
    }
    dialogs.ExpectMessage(kExitBrowser);
    form->CutCookies(true);

    EXPECT_EQ(NewEntries(), (Entries{"first.com", "b.com", "c.com"}));
    ExpectGone({"users/ann/first.txt"});
    ExpectKept({"locked/cookies.txt", "users/ann/later.txt"});
}

TEST_F(CutPassTest, TheSamePathTwiceIsCutOnce) {
    drive.Write("users/ann/cookies.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");
    Know("c:\\users\\ann\\cookies.txt");
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_EQ(NewEntries(), (Entries{"abc.com", "www.x.org"}));
}

TEST_F(CutPassTest, BadInputNeverStopsThePass) {
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    const std::string nearlyTheLineLimit(platform::kLineLimit - 12, 'x');
    ASSERT_EQ(mkfifo(drive.Native("windows/cookies/pipe.txt").c_str(), 0600), 0) << "cookie folder";
    drive.Write("windows/cookies/ABCDEF~L.TXT", nearlyTheLineLimit + "\n\nbig.site\n");
    drive.MakeDir("users/ann/folder.txt");
    ASSERT_EQ(mkfifo(drive.Native("users/ann/pipe.txt").c_str(), 0600), 0);
    drive.Write("users/ann/cache/EMCOOK04.DAT",
                std::string("\0\xFF\r\ndomain=.bin\0.org;=\x80\x00", 24));
    drive.Write("users/ann/huge.txt", tenMegabytes + "\r\n.huge.org\tTRUE\r\n");
    drive.Write("users/ann/cookies.txt", kCookieJar);
    for (const char* path :
         {"c:\\users\\ann\\folder.txt", "c:\\users\\ann\\pipe.txt", "c:\\nowhere\\cookies.txt",
          "q:\\cookies.txt", "", "not a path", "c:\\users\\ann\\cache\\EMCOOK04.DAT",
          "c:\\users\\ann\\huge.txt", "c:\\users\\ann\\cookies.txt"}) {
        Know(path);
    }

    dialogs.ExpectMessage(kReadInPart);  // the first line of huge.txt
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);

    EXPECT_EQ(NewEntries(), (Entries{"big.site", std::string("www.bin\0.org", 12), "huge.org",
                                     "abc.com", "www.x.org"}));
    ExpectGone({"windows/cookies/ABCDEF~L.TXT", "users/ann/cache/EMCOOK04.DAT",
                "users/ann/huge.txt", "users/ann/cookies.txt"});
    ExpectKept({"windows/cookies/pipe.txt", "users/ann/folder.txt", "users/ann/pipe.txt"});
}

TEST_F(CutPassTest, APassDuringTheYieldLeavesTheOuterPassNothingToCut) {
    drive.Write("users/ann/a.txt", "a.com\tx\r\n");
    drive.Write("users/ann/b.txt", "b.com\tx\r\n");
    drive.Write("users/ann/c.txt", "c.com\tx\r\n");
    Know("c:\\users\\ann\\a.txt");
    Know("c:\\users\\ann\\b.txt");
    Know("c:\\users\\ann\\c.txt");

    // A tick of a timer that is due runs at the first yield, inside the test of
    // the first known file: a silent pass cuts all three, and a file is found
    // meanwhile, which the outer pass, having read the count already, leaves.
    platform::Timer dueNow(0);
    int ticks = 0;
    dueNow.OnTimer = [&] {
        dueNow.SetEnabled(false);
        ++ticks;
        form->CutCookies(false);
        drive.Write("users/ann/d.txt", "d.com\tx\r\n");
        Know("c:\\users\\ann\\d.txt");
    };
    dueNow.SetEnabled(true);

    dialogs.ExpectMessage(kNothingToCut);
    form->CutCookies(true);

    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(NewEntries(), (Entries{"a.com", "b.com", "c.com"}));
    ExpectGone({"users/ann/a.txt", "users/ann/b.txt", "users/ann/c.txt"});
    ExpectKept({"users/ann/d.txt"});
}

TEST_F(CutPassTest, ACountBeyondTheSlotsIsAFailureOfThePass) {
    drive.Write("users/ann/cookies.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");
    Globals::CookieFileCount = static_cast<std::int16_t>(Globals::kCookieFileSlots + 1);
    dialogs.ExpectMessage(kExitBrowser);
    form->CutCookies(true);
    EXPECT_EQ(NewEntries(), (Entries{"abc.com", "www.x.org"}));
    ExpectGone({"users/ann/cookies.txt"});
}

TEST_F(CutPassTest, LinksAreCutNotTheFilesTheyPointTo) {
    drive.Write("users/ann/target.txt", "keep me too\r\n");
    drive.Write("users/ann/jar-target.txt", kCookieJar);
    std::filesystem::create_symlink(drive.Native("users/ann/target.txt"),
                                    drive.Native("windows/cookies/link.txt"));
    std::filesystem::create_symlink(drive.Native("users/ann/jar-target.txt"),
                                    drive.Native("users/ann/cookies.txt"));
    Know("c:\\users\\ann\\cookies.txt");

    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);

    EXPECT_EQ(NewEntries(), (Entries{"link", "abc.com", "www.x.org"}));
    ExpectGone({"windows/cookies/link.txt", "users/ann/cookies.txt"});
    EXPECT_EQ(drive.Read("users/ann/target.txt"), "keep me too\r\n");
    EXPECT_EQ(drive.Read("users/ann/jar-target.txt"), kCookieJar);
}

TEST_F(CutPassTest, ANameThatNoPathCanSpellIsLeftAloneAndCutsNothingElse) {
    // On this file system "\\" may stand in a name; as a path it would name
    // the file b.txt in the folder a. The folder listing never offers it.
    drive.Write("windows/cookies/a\\b.txt", "x");
    drive.Write("windows/cookies/a/b.txt", "keep me\r\n");
    drive.Write("users/ann/cookies.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");

    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);

    EXPECT_FALSE(NewEntries().empty());
    EXPECT_EQ(drive.Read("windows/cookies/a/b.txt"), "keep me\r\n");
    ExpectKept({"windows/cookies/a\\b.txt"});
    ExpectGone({"users/ann/cookies.txt"});
}

TEST_F(CutPassTest, AFullDomainListEndsThePassUnlessTheLineIsTabSeparated) {
    for (std::size_t i = form->TempFileList.ListCount(); i < platform::ListBox::kMaxItems; ++i) {
        form->TempFileList.AddItem("filler");
    }
    NewEntries();
    drive.Write("users/ann/cookies.txt", kCookieJar);
    drive.Write("users/ann/cache/EMCOOK01.DAT", kRecordFile);
    drive.Write("users/ann/later.txt", kCookieJar);
    Know("c:\\users\\ann\\cookies.txt");
    Know("c:\\users\\ann\\cache\\EMCOOK01.DAT");
    Know("c:\\users\\ann\\later.txt");

    // A tab-separated line that cannot be listed is dropped and the file cut;
    // the record form passes the failure on.
    dialogs.ExpectMessage(kExitBrowser);
    form->CutCookies(true);
    ExpectGone({"users/ann/cookies.txt"});
    ExpectKept({"users/ann/cache/EMCOOK01.DAT", "users/ann/later.txt"});

    drive.Write("windows/cookies/ab.txt", "a");
    dialogs.ExpectMessage(kExitBrowser);
    form->CutCookies(true);
    ExpectKept({"windows/cookies/ab.txt", "users/ann/cache/EMCOOK01.DAT"});
    EXPECT_EQ(NewEntries(), Entries{});
}

}  // namespace
