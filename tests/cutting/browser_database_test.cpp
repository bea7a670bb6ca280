// Browser cookie databases in the cut pass: read from a private copy with the
// rows of their "-wal", cut with their companions, passed over when they are
// not confirmed, and left alone while a browser runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "platform/database.h"
#include "support/cookie_stores.h"
#include "support/main_form_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BrowserStandIn;
using testing_support::MainFormTest;
using testing_support::MakeCookieStore;
using Entries = std::vector<std::string>;

const std::string kCut = "Cookies have been 'cut'.";
const std::string kNothingToCut = "No Cookies to cut in the previous cookie file locations.";
const std::string kExitBrowser = "Please exit your browser to cut these cookies.";
const std::string kReadInPart =
    "A cookie file was too large for all its sites to be listed; those found in the part that "
    "could be read are shown.";

const std::string kFirefoxProfile = "home/ann/.mozilla/firefox/p1";
// Each store is named twice, relative to the test drive for making and checking it and as a c:
// path for the program. The two forms have to be changed together.
const std::string kFirefoxStore = kFirefoxProfile + "/cookies.sqlite";
const std::string kFirefoxPath = "c:\\home\\ann\\.mozilla\\firefox\\p1\\cookies.sqlite";
const std::string kChromiumUserData = "home/ann/.config/chromium";
const std::string kChromiumStore = kChromiumUserData + "/Default/Cookies";
const std::string kChromiumPath = "c:\\home\\ann\\.config\\chromium\\Default\\Cookies";

// Every file below folder, with its bytes and mode.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Folders are recorded too, with their mode and no content, so a file or folder that appears
    // or vanishes changes the set of keys and makes two snapshots differ.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string content;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        struct stat status {};
        // lstat describes a symbolic link itself rather than its target. A regular file of mode
        // 0644 is stored as "33188:" followed by its bytes.
        lstat(entry.path().c_str(), &status);
        files[entry.path().string()] = std::to_string(status.st_mode) + ":" + content;
    }
    return files;
}

class BrowserDatabaseTest : public MainFormTest {
  public:
    // Public because the case lambdas below reach it through a BrowserDatabaseTest reference, and
    // C++ does not let a derived test class use a protected member that way.
    fs::path Native(const std::string& relative) const { return drive.Native(relative); }

  protected:
    static void Know(const std::string& path) { ASSERT_TRUE(Globals::AppendCookieFile(path)); }

    // Gives the entries added since the last call and moves the mark, so each call checks one step
    // of a test. The list must not shrink in between.
    Entries NewEntries() {
        const Entries& all = form->TempFileList.Items();
        Entries fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    // The site after "--wal" is the one expected from the "-wal" companion, so it is listed only
    // if the read takes that file in as well. The leading dot of a host does not appear in the
    // entries.
    void MakeFirefoxStore() {
        MakeCookieStore("firefox", Native(kFirefoxStore),
                        {".a.example", "b.example", "--wal", ".wal-only.example"});
    }
    void MakeChromiumStore() {
        MakeCookieStore("chromium", Native(kChromiumStore), {".c.example", "d.example"});
    }

    // No private copy is left in the data folder.
    void ExpectNoCopyLeft() {
        // rfind with position 0 looks for the prefix only at the start of the name, so npos means
        // the name does not begin with it. The prefix has to match the one the program gives its
        // copies, or this check would pass whatever was left behind.
        for (const fs::directory_entry& entry : fs::directory_iterator(Native("work"))) {
            EXPECT_EQ(entry.path().filename().string().rfind(".crumbsweep-copy-", 0),
                      std::string::npos)
                << entry.path();
        }
    }

  private:
    std::size_t seen_ = 0;
};

TEST_F(BrowserDatabaseTest, EveryRowIsASiteInRowidOrderAndTheStoreIsLeftAsItWas) {
    MakeFirefoxStore();
    MakeChromiumStore();
    // Taken after the stores are made and before the first read, so any difference later comes
    // from reading.
    const auto before = Snapshot(Native("home"));

    EXPECT_TRUE(form->ReadAndDisplayData(kFirefoxPath));
    EXPECT_EQ(NewEntries(), (Entries{"a.example", "b.example", "wal-only.example"}));
    EXPECT_TRUE(form->ReadAndDisplayData(kChromiumPath));
    EXPECT_EQ(NewEntries(), (Entries{"c.example", "d.example"}));

    EXPECT_EQ(Snapshot(Native("home")), before);  // no -shm, no checkpoint, nothing beside
    ExpectNoCopyLeft();
}

TEST_F(BrowserDatabaseTest, ValuesThatAreNotShortTextGiveNoEntryAndTheRowsAfterThemStillDo) {
    MakeCookieStore("odd", Native("home/ann/odd/cookies.sqlite"));
    EXPECT_TRUE(form->ReadAndDisplayData("c:\\home\\ann\\odd\\cookies.sqlite"));
    const Entries entries = NewEntries();
    // Stops the test here if the count is wrong, since the lines below index both entries. The
    // first shows that a value of exactly 1 MiB (1048576 bytes) still counts as short enough to
    // list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0] == std::string(1024 * 1024, 'a'));  // not printed when it fails
    EXPECT_EQ(entries[1], "after.example");
}

TEST_F(BrowserDatabaseTest, AColumnNamedRowidNeverKeepsTheReadGoingRoundTheSameRow) {
    // The entries are not checked: what matters is that the call returns at all. A read that finds
    // its next row by a column it takes for the real rowid could meet the same row for ever.
    MakeCookieStore("shadow", Native("home/ann/shadow/Cookies"));
    EXPECT_TRUE(form->ReadAndDisplayData("c:\\home\\ann\\shadow\\Cookies"));
    ExpectNoCopyLeft();
}

TEST_F(BrowserDatabaseTest, AnEmptyCookieTableGivesFalse) {
    MakeCookieStore("firefox", Native("home/ann/empty/cookies.sqlite"));
    // A confirmed store without rows reports false, the same answer for the caller as having found
    // no site.
    EXPECT_FALSE(form->ReadAndDisplayData("c:\\home\\ann\\empty\\cookies.sqlite"));
    EXPECT_EQ(NewEntries(), Entries{});
}

TEST_F(BrowserDatabaseTest, APassCutsTheStoresWithTheirCompanionsAndKeepsTheDecoys) {
    MakeFirefoxStore();
    MakeChromiumStore();
    drive.Write(kFirefoxProfile + "/cookies.sqlite-shm", "shm");
    drive.Write(kChromiumStore + "-journal", "");
    drive.Write(kFirefoxProfile + "/.parentlock", "");  // left by a clean quit, held by no one
    // Both lock links name a process that has ended, so they are stale and must not stop the pass.
    // Their targets are not real files, which is why they are checked with is_symlink at the end:
    // that looks at the link itself.
    fs::create_symlink("127.0.0.1:+" + std::to_string(testing_support::EndedPid()),
                       Native(kFirefoxProfile + "/lock"));
    fs::create_symlink(
        testing_support::ThisHostName() + "-" + std::to_string(testing_support::EndedPid()),
        Native(kChromiumUserData + "/SingletonLock"));
    // Decoys with the names of stores.
    drive.Write("home/ann/notes/cookies", "a text file called cookies\r\n");
    MakeCookieStore("other", Native("home/ann/.config/app/Cookies"));
    MakeCookieStore("view", Native("home/ann/.config/viewer/Cookies"));
    // The literals are wrapped in std::string because the type of a braced list in a range-for is
    // deduced, and all its elements must then have the same type.
    for (const std::string& path :
         {kFirefoxPath, kChromiumPath, std::string("c:\\home\\ann\\notes\\cookies"),
          std::string("c:\\home\\ann\\.config\\app\\Cookies"),
          std::string("c:\\home\\ann\\.config\\viewer\\Cookies")}) {
        Know(path);
    }

    // Only the closing box is expected: neither the stale locks nor the decoys may bring up
    // another one.
    dialogs.ExpectMessage(kCut);
    form->MnuCut.Click();

    // The sites come in the order in which the stores were registered, and no row of a decoy is
    // among them.
    EXPECT_EQ(NewEntries(),
              (Entries{"a.example", "b.example", "wal-only.example", "c.example", "d.example"}));
    for (const std::string& gone : {kFirefoxStore, kFirefoxStore + "-wal", kFirefoxStore + "-shm",
                                    kChromiumStore, kChromiumStore + "-journal"}) {
        EXPECT_FALSE(drive.Exists(gone)) << gone;
    }
    // A decoy has a store's name but not its content, and a registered path alone must not get it
    // deleted. Firefox's lock file stays as well, although it lies beside a store that was cut.
    for (const std::string& kept :
         {std::string("home/ann/notes/cookies"), std::string("home/ann/.config/app/Cookies"),
          std::string("home/ann/.config/viewer/Cookies"), kFirefoxProfile + "/.parentlock"}) {
        EXPECT_TRUE(drive.Exists(kept)) << kept;
    }
    EXPECT_TRUE(fs::is_symlink(Native(kFirefoxProfile + "/lock")));
    EXPECT_TRUE(fs::is_symlink(Native(kChromiumUserData + "/SingletonLock")));
    EXPECT_EQ(drive.Read("home/ann/notes/cookies"), "a text file called cookies\r\n");
    ExpectNoCopyLeft();
}

TEST_F(BrowserDatabaseTest, AStoreARunningBrowserHoldsIsNeitherReadNorCut) {
    struct Case {
        const char* what;
        std::string held;  // the store the browser holds
        std::function<BrowserStandIn(BrowserDatabaseTest&)> run;
    };
    const std::vector<Case> cases = {
        {"Firefox holds its .parentlock", kFirefoxStore,
         [](BrowserDatabaseTest& t) {
             return BrowserStandIn::HoldingLock(t.Native(kFirefoxProfile + "/.parentlock"));
         }},
        {"a live SingletonLock of this host in the user-data folder", kChromiumStore,
         [](BrowserDatabaseTest& t) {
             BrowserStandIn browser = BrowserStandIn::Running();
             // The link's text is the host name, a dash and the process number. Here the number
             // belongs to a live process of this host, which is what sets it apart from a stale
             // lock.
             fs::create_symlink(
                 testing_support::ThisHostName() + "-" + std::to_string(browser.Pid()),
                 t.Native(kChromiumUserData + "/SingletonLock"));
             return browser;
         }},
        {"a SingletonLock naming another host, in the grandparent", kChromiumStore,
         [](BrowserDatabaseTest& t) {
             fs::create_symlink("elsewhere.example-" + std::to_string(testing_support::EndedPid()),
                                t.Native("home/ann/.config/SingletonLock"));
             return BrowserStandIn::Running();
         }},
        {"a process holds the store open", kChromiumStore,
         [](BrowserDatabaseTest& t) {
             return BrowserStandIn::HoldingOpen(t.Native(kChromiumStore));
         }},
        {"a process holds a companion open", kFirefoxStore,
         [](BrowserDatabaseTest& t) {
             return BrowserStandIn::HoldingOpen(t.Native(kFirefoxStore + "-wal"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the locks and links of the previous case along with the stores; otherwise an old
        // lock could make the next case pass for the wrong reason.
        fs::remove_all(Native("home"));
        Globals::ResetForTests();
        MakeFirefoxStore();
        MakeChromiumStore();
        Know(kFirefoxPath);
        Know(kChromiumPath);
        const BrowserStandIn browser = c.run(*this);
        const std::string heldBefore = drive.Read(c.held);

        dialogs.ExpectMessage(kExitBrowser);
        const CutOutcome outcome = form->CutCookies(true);

        EXPECT_TRUE(outcome.failed);
        // The outcome names the store that stopped the pass, in the c: form in which it was
        // registered.
        EXPECT_EQ(outcome.failedFile, c.held == kFirefoxStore ? kFirefoxPath : kChromiumPath);
        EXPECT_EQ(drive.Read(c.held), heldBefore);
        // Firefox is registered first. When it is held, the pass stops before anything is listed
        // and Chromium's store stays. When Chromium is held, Firefox has already been read, so its
        // three sites are listed.
        if (c.held == kFirefoxStore) {
            EXPECT_TRUE(drive.Exists(kFirefoxStore + "-wal"));
            EXPECT_TRUE(drive.Exists(kChromiumStore));  // after the held one: the next pass's
            EXPECT_EQ(NewEntries(), Entries{});
        } else {
            EXPECT_EQ(NewEntries(), (Entries{"a.example", "b.example", "wal-only.example"}));
        }
    }
}

TEST_F(BrowserDatabaseTest, AFlatpakSingletonLockOfThisHostHoldsWhateverItsNumber) {
    const std::string userData = "home/ann/.var/app/org.chromium.Chromium/config/chromium";
    MakeCookieStore("chromium", Native(userData + "/Default/Cookies"), {"c.example"});
    // The same kind of link, with an ended process of this host, counts as stale for the ordinary
    // Chromium folder in the test of a full pass. Under .var/app it must hold, because a Flatpak
    // sandbox has process numbers of its own and a lookup from outside proves nothing.
    fs::create_symlink(
        testing_support::ThisHostName() + "-" + std::to_string(testing_support::EndedPid()),
        Native(userData + "/SingletonLock"));
    // The path mixes a backslash with forward slashes, and registering it must still succeed.
    Know("c:\\" + userData + "/Default/Cookies");

    dialogs.ExpectMessage(kExitBrowser);
    form->MnuCut.Click();
    EXPECT_TRUE(drive.Exists(userData + "/Default/Cookies"));
    EXPECT_EQ(NewEntries(), Entries{});
}

TEST_F(BrowserDatabaseTest, ACompanionThatCannotBeCutStopsThePassBeforeTheStore) {
    MakeFirefoxStore();
    // Writing a file below the "-shm" name makes that name a folder with something in it, which
    // cannot be removed as a plain file. The store has to be still there afterwards, so companions
    // must be cut before it.
    drive.Write(kFirefoxStore + "-shm/inside", "a folder where a companion would be");
    Know(kFirefoxPath);

    dialogs.ExpectMessage(kExitBrowser);
    form->MnuCut.Click();
    EXPECT_TRUE(drive.Exists(kFirefoxStore));
}

TEST_F(BrowserDatabaseTest, AStoreTooLargeToCopyListsNoSiteAndIsCutAllTheSame) {
    MakeFirefoxStore();
    // The "-wal" alone reaches the limit, so the store's own bytes take the two together past it.
    // Growing the file leaves a hole, so the test needs hardly any disk space.
    fs::resize_file(Native(kFirefoxStore + "-wal"), platform::kDatabaseCopyLimit);  // sparse
    Know(kFirefoxPath);

    // No site could be listed, so the closing box says there was nothing to cut, although the
    // store and its "-wal" are deleted in the same pass.
    dialogs.ExpectMessage(kReadInPart).ExpectMessage(kNothingToCut);
    form->MnuCut.Click();
    EXPECT_EQ(NewEntries(), Entries{});
    EXPECT_FALSE(drive.Exists(kFirefoxStore));
    EXPECT_FALSE(drive.Exists(kFirefoxStore + "-wal"));
}

TEST_F(BrowserDatabaseTest, AStoreNoLongerConfirmedIsPassedOverLikeAnUnreadableFile) {
    // The path is that of a store but the content is plain text. The pass must leave it as it is
    // and go on to the jar registered after it, which is the file the closing box speaks of.
    drive.Write(kFirefoxStore, "it was a database once\r\n");
    drive.Write("home/ann/jar/cookies.txt", ".j.example\tTRUE\t/\tFALSE\t0\tn\tv\r\n");
    Know(kFirefoxPath);
    Know("c:\\home\\ann\\jar\\cookies.txt");

    dialogs.ExpectMessage(kCut);
    form->MnuCut.Click();
    EXPECT_EQ(NewEntries(), Entries{"j.example"});
    EXPECT_EQ(drive.Read(kFirefoxStore), "it was a database once\r\n");
}

TEST_F(BrowserDatabaseTest, CopiesLeftByARunThatWasKilledAreRemovedAtStartUp) {
    // A copy folder's name ends in a process number, a dash and a second number. Only a name of
    // that full form whose process has ended may be removed. The others each miss one condition: a
    // live process, no process number, or a last part that is not a number.
    const std::string stale =
        "work/.crumbsweep-copy-" + std::to_string(testing_support::EndedPid()) + "-0";
    const std::string mine = "work/.crumbsweep-copy-" + std::to_string(getpid()) + "-999";
    drive.Write(stale + "/cookies", "old copy");
    drive.Write(stale + "/cookies-wal", "old copy");
    drive.Write(mine + "/cookies", "in use");
    drive.Write("work/.crumbsweep-copy-notapid/cookies", "not ours");
    const std::string notOurName =
        "work/.crumbsweep-copy-" + std::to_string(testing_support::EndedPid()) + "-notes";
    drive.Write(notOurName + "/cookies", "not ours");

    platform::RemoveStaleDatabaseCopies();
    EXPECT_FALSE(drive.Exists(stale));
    EXPECT_TRUE(drive.Exists(mine + "/cookies"));
    EXPECT_TRUE(drive.Exists("work/.crumbsweep-copy-notapid/cookies"));
    EXPECT_TRUE(drive.Exists(notOurName + "/cookies"));
    // The start-up removal has to spare this folder, so the test takes it away itself.
    fs::remove_all(Native(mine));
}

}  // namespace

namespace {

// A rollback journal holding nothing but a record naming superJournal, as
// SQLite ends the journal of one database in a transaction over several.
std::string JournalNamingSuperJournal(const std::string& superJournal) {
    std::string journal = superJournal;
    // Appends the value as four bytes, highest first: a length of 24 becomes 00 00 00 18.
    const auto bigEndian = [&journal](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            journal += static_cast<char>((value >> shift) & 0xff);
        }
    };
    std::uint32_t sum = 0;
    for (const char c : superJournal) {
        // The checksum is the plain sum of the name's characters modulo 2^32, so "ab" gives 97 +
        // 98 = 195. Where char is signed, a byte of 0x80 or above counts as negative.
        sum += static_cast<std::uint32_t>(c);
    }
    bigEndian(static_cast<std::uint32_t>(superJournal.size()));
    bigEndian(sum);
    journal += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return journal;
}

TEST_F(BrowserDatabaseTest, AJournalNamingAnotherFileNeverMakesTheReadDeleteIt) {
    MakeChromiumStore();
    drive.Write("home/ann/thesis.odt", "a year of work");
    // The native path, not the c: form, because SQLite would open the name in the journal
    // directly.
    const std::string thesis = Native("home/ann/thesis.odt").string();
    // When SQLite rolls back such a journal, it may delete the file named in it once no other
    // journal is found to need it. A text document names no journals, so it would look like a
    // leftover and be lost.
    drive.Write(kChromiumStore + "-journal", JournalNamingSuperJournal(thesis));

    EXPECT_TRUE(form->ReadAndDisplayData(kChromiumPath));
    // The journal must not cost the read its rows either: both sites are still listed.
    EXPECT_EQ(NewEntries(), (Entries{"c.example", "d.example"}));
    EXPECT_EQ(drive.Read("home/ann/thesis.odt"), "a year of work");
    ExpectNoCopyLeft();
}

}  // namespace
