// Browser cookie databases in a cut with a keep list: the kept rows stay in a
// new file that holds no byte of the others, and a store that a browser may
// still need whole is left whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "cutting/cut_preview.h"
#include "keep_fixture.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "support/cookie_stores.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BrowserStandIn;
using testing_support::MakeCookieStore;
using Entries = std::vector<std::string>;

const std::string kCut = "Cookies have been 'cut'.";
const std::string kNothingToCut = "No Cookies to cut in the previous cookie file locations.";
const std::string kExitBrowser = "Please exit your browser to cut these cookies.";

// The first two and kChromiumStore are paths on the test drive, the two ending in Path are the
// same stores as the program knows them. kFirefoxStore is built from kFirefoxProfile and must
// follow it.
const std::string kFirefoxProfile = "home/ann/.mozilla/firefox/p1";
const std::string kFirefoxStore = kFirefoxProfile + "/cookies.sqlite";
const std::string kFirefoxPath = "c:\\home\\ann\\.mozilla\\firefox\\p1\\cookies.sqlite";
const std::string kChromiumStore = "home/ann/.config/chromium/Default/Cookies";
const std::string kChromiumPath = "c:\\home\\ann\\.config\\chromium\\Default\\Cookies";

// The table and host column of either kind of store. The same pair of entries serves both, so a
// caller need not say which kind a file is.
constexpr platform::TableColumn kTables[] = {{"moz_cookies", "host"}, {"cookies", "host_key"}};

class KeepDatabaseTest : public cutting_tests::KeepListTest {
  protected:
    // Sets the list before each test body. The base class is complete by then, so its helpers can
    // be used here.
    KeepDatabaseTest() { KeepSites("example.com\n"); }

    // The hosts of the store's rows, as a private copy reads them.
    static Entries HostsOf(const std::string& path) {
        Entries hosts;
        platform::ReadDatabaseColumn(path, kTables,
                                     [&](std::string_view host) { hosts.emplace_back(host); });
        return hosts;
    }
};

TEST_F(KeepDatabaseTest, TheKeptRowsStayAndNoByteOfTheOthersIsLeft) {
    // The hosts to be removed all contain "secret", which the byte search below relies on; no kept
    // host may contain it.
    MakeCookieStore("firefox", drive.Native(kFirefoxStore),
                    {".example.com", "secret-one.org", "www.example.com", ".secret-two.net"});
    MakeCookieStore("chromium", drive.Native(kChromiumStore),
                    {".secret-three.org", "login.example.com"});
    drive.Write(kFirefoxStore + "-wal", "");  // as a clean quit leaves it
    fs::permissions(drive.Native(kFirefoxStore), fs::perms(0640));
    Know(kFirefoxPath);
    Know(kChromiumPath);

    Cut(kCut);
    EXPECT_EQ(NewEntries(), (Entries{"secret-one.org", "secret-two.net", "secret-three.org"}));
    EXPECT_EQ(HostsOf(kFirefoxPath), (Entries{".example.com", "www.example.com"}));
    EXPECT_EQ(HostsOf(kChromiumPath), (Entries{"login.example.com"}));
    for (const std::string& store : {kFirefoxStore, kChromiumStore}) {
        // Reads the raw file, not its rows. SQLite can leave the bytes of deleted rows in free
        // space, so a plain DELETE would satisfy the two host checks above and still fail here.
        const std::string bytes = drive.Read(store);
        EXPECT_EQ(bytes.find("secret"), std::string::npos)
            << store << " still holds a removed host";
        // Shows that the search looks at real content: an empty or unreadable result would pass
        // the check before it.
        EXPECT_NE(bytes.find("example.com"), std::string::npos);
    }
    EXPECT_EQ(fs::status(drive.Native(kFirefoxStore)).permissions(), fs::perms(0640));
    EXPECT_FALSE(drive.Exists(kFirefoxStore + "-wal"));  // empty companions go
    // Neither a companion nor a half-made new file may remain beside the store.
    for (const auto& entry : fs::directory_iterator(drive.Native(kFirefoxProfile))) {
        EXPECT_EQ(entry.path().filename(), "cookies.sqlite");
    }
    // rfind from position 0 tests whether the name starts with the prefix, so this rules out
    // private copies left in the work folder.
    for (const auto& entry : fs::directory_iterator(drive.Native("work"))) {
        EXPECT_EQ(entry.path().filename().string().rfind(".crumbsweep-copy-", 0),
                  std::string::npos);
    }

    // Nothing left to take: both stay as they are.
    const std::string rewritten = drive.Read(kFirefoxStore);
    Cut(kNothingToCut);
    EXPECT_EQ(drive.Read(kFirefoxStore), rewritten);
}

TEST_F(KeepDatabaseTest, AStoreWithoutAKeptRowIsCutWholeWithItsCompanions) {
    MakeCookieStore("firefox", drive.Native(kFirefoxStore), {"x.org"});
    // This companion is not empty, and it still goes, because the whole store does.
    drive.Write(kFirefoxStore + "-shm", "s");
    Know(kFirefoxPath);
    Cut(kCut);
    EXPECT_EQ(NewEntries(), Entries{"x.org"});
    EXPECT_FALSE(drive.Exists(kFirefoxStore));
    EXPECT_FALSE(drive.Exists(kFirefoxStore + "-shm"));
}

// A browser that did not close cleanly (rows still in the "-wal"), or a
// cookie table with a trigger: the store may not be rewritten, and with a
// kept row it stays whole.
TEST_F(KeepDatabaseTest, AStoreWithAJournalOrATriggerIsLeftWhole) {
    // "--wal" is no host but a switch in the list: it leaves y.org in the "-wal" file, which is
    // read back below.
    MakeCookieStore("firefox", drive.Native(kFirefoxStore),
                    {".example.com", "x.org", "--wal", "y.org"});
    MakeCookieStore("chromium", drive.Native(kChromiumStore), {".example.com", "x.org"});
    // The trigger does nothing of use; that it exists on the table is enough. The store's path
    // goes in as an argument in single quotes, apart from the script in double quotes.
    const std::string addTrigger =
        "python3 -c \"import sqlite3,sys; d=sqlite3.connect(sys.argv[1]); d.execute('CREATE "
        "TRIGGER t AFTER DELETE ON cookies BEGIN SELECT 1; END'); d.commit()\" '" +
        drive.Native(kChromiumStore).string() + "'";
    ASSERT_EQ(std::system(addTrigger.c_str()), 0);
    // The copies are taken after the trigger is added, since that changes the Chromium file
    // itself.
    const std::string firefox = drive.Read(kFirefoxStore);
    const std::string wal = drive.Read(kFirefoxStore + "-wal");
    const std::string chromium = drive.Read(kChromiumStore);
    Know(kFirefoxPath);
    Know(kChromiumPath);

    Cut(kNothingToCut);
    EXPECT_EQ(NewEntries(), Entries{});
    EXPECT_EQ(drive.Read(kFirefoxStore), firefox);
    // Opening the store itself with SQLite could fold this journal into the main file and remove
    // it. Both files unchanged means the pass did neither.
    EXPECT_EQ(drive.Read(kFirefoxStore + "-wal"), wal);
    EXPECT_EQ(drive.Read(kChromiumStore), chromium);
}

TEST_F(KeepDatabaseTest, ARunningBrowsersStoreIsNotWritten) {
    MakeCookieStore("firefox", drive.Native(kFirefoxStore), {".example.com", "x.org"});
    drive.Write(kFirefoxProfile + "/.parentlock", "");
    const std::string before = drive.Read(kFirefoxStore);
    Know(kFirefoxPath);
    {
        const BrowserStandIn browser =
            BrowserStandIn::HoldingLock(drive.Native(kFirefoxProfile + "/.parentlock"));
        Cut(kExitBrowser);
    }
    EXPECT_EQ(NewEntries(), Entries{});
    EXPECT_EQ(drive.Read(kFirefoxStore), before);
}

// The browser may start while the new file is being made: asked again just
// before, it keeps the store as it was.
TEST_F(KeepDatabaseTest, ABrowserFoundRunningJustBeforeTheReplaceKeepsTheOldStore) {
    MakeCookieStore("chromium", drive.Native(kChromiumStore), {".example.com", "x.org"});
    const std::string before = drive.Read(kChromiumStore);
    bool asked = false;
    // Calls the rewrite directly, because a pass offers no point at which to change the answer
    // halfway. The first function picks the rows to keep, the second is the late question; its
    // false must end in a Failure.
    EXPECT_THROW(
        platform::RewriteDatabaseKeeping(
            kChromiumPath, kTables, [](std::string_view host) { return host == ".example.com"; },
            [&] {
                asked = true;
                return false;
            }),
        platform::Failure);
    // Proves that the rewrite got as far as asking. Without it, a failure at an earlier step would
    // pass as well.
    EXPECT_TRUE(asked);
    EXPECT_EQ(drive.Read(kChromiumStore), before);
    // The new file was under way when the answer came, so it has to be gone again, leaving the old
    // store alone in its folder.
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(drive.Native("home/ann/.config/chromium/Default"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Cookies"});
}

TEST_F(KeepDatabaseTest, ListShowsWhatACutWouldKeep) {
    MakeCookieStore("firefox", drive.Native(kFirefoxStore), {".example.com", "x.org"});
    MakeCookieStore("chromium", drive.Native(kChromiumStore), {"a.example.com"});
    Know(kFirefoxPath);
    Know(kChromiumPath);
    const std::vector<PreviewLine> lines = PreviewCutPass(*form);
    // Stops the test if the count is wrong, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    // A store with both kinds of rows is a Rewrite, with x.org to go and example.com to stay; one
    // with kept rows alone is a Keep. The lines follow the order in which the stores were made
    // known.
    EXPECT_EQ(lines[0].state, PreviewState::Rewrite);
    EXPECT_EQ(lines[0].sites, Entries{"x.org"});
    EXPECT_EQ(lines[0].kept, Entries{"example.com"});
    EXPECT_EQ(lines[1].state, PreviewState::Keep);
    EXPECT_EQ(lines[1].kept, Entries{"a.example.com"});
}

}  // namespace
