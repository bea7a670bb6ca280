// Huge cookie files and a huge Paths.txt line: read up to the limits, listed
// as far as they were read, cut, and said once; memory stays bounded by the
// limits, not by the files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing_hooks.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "support/main_form_fixture.h"

namespace {

using testing_support::MainFormTest;
using Entries = std::vector<std::string>;

const std::string kCut = "Cookies have been 'cut'.";
const std::string kNothingToCut = "No Cookies to cut in the previous cookie file locations.";
const std::string kReadInPart =
    "A cookie file was too large for all its sites to be listed; those found in the part that "
    "could be read are shown.";

const std::string kPrefsReset =
    "There was an error in getting your preferences... they have been reset to startup "
    "defaults.";

// At most this much of a record file is read, each line end counting one.
constexpr std::uintmax_t kRecordTextLimit = 16 * 1024 * 1024;
// Four times kHeadroom, so a reader that held one such file, or one such line, whole in memory
// would run into the child's address-space limit.
constexpr std::uintmax_t kHalfAGigabyte = std::uintmax_t{1} << 29;

// A file of head, then a hole of holeBytes (read back as NUL bytes, taking no
// room on disk), then tail.
struct SparseFile {
    // Written with forward slashes. WriteOn uses it as it stands, while DrivePath turns it into
    // the form the program is given.
    std::string relative;  // on drive c:
    std::string head;
    std::uintmax_t holeBytes;
    std::string tail;

    // The order matters: head first, then growing the file by the hole, then the tail at the new
    // end. The final size is head.size() + holeBytes + tail.size().
    void WriteOn(const testing_support::TempDrive& drive) const {
        drive.Write(relative, head);
        const std::filesystem::path native = drive.Native(relative);
        std::filesystem::resize_file(native, head.size() + holeBytes);
        // Append mode keeps the head and the hole, where a plain output stream would empty the
        // file. The temporary stream closes at the end of the statement, so the tail is on disk
        // before the caller goes on.
        std::ofstream(native, std::ios::binary | std::ios::app) << tail;
    }
    std::string DrivePath() const {
        std::string path = "c:\\" + relative;
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
        return path;
    }
};

// Far beyond both limits; the memory test takes half a gigabyte.
constexpr std::uintmax_t kHuge = 64 * 1024 * 1024;

// The hole starts right after a line end and the tail opens with one, so the hole is a line of its
// own. The site after it shows whether reading picks up again behind an overlong line.
SparseFile HugeJar(std::uintmax_t holeBytes = kHuge) {
    return {"users/ann/cookies.txt",
            "# Netscape HTTP Cookie File\n#HttpOnly_.first.com\tTRUE\t/\n.second.com\tTRUE\t/\n",
            holeBytes, "\n.after.com\tTRUE\t/\n"};
}
// The late domain lies behind the hole and so past the text limit. It must not turn up among the
// entries, unlike the last site of HugeJar.
SparseFile HugeRecordFile(std::uintmax_t holeBytes = kHuge) {
    return {"users/ann/cache/EMCOOK01.DAT", "x\r\nDomain=.First.com;path=/;\r\n", holeBytes,
            "domain=.late.com;="};
}
// The hole takes the place of the third line and pushes the site line behind it, so the tests
// expect no entry from this file, only the box about a part-read file.
SparseFile HugeFolderRecord(std::uintmax_t holeBytes = kHuge) {
    return {"windows/cookies/ABCDEF~1.TXT", "n\nv\n", holeBytes, "\nsite.com/\n0\n"};
}

class BoundedReadingTest : public MainFormTest {
  protected:
    // Files under windows/cookies are not registered, yet the tests expect them to be cut, so the
    // pass has to find them by itself. A failed ASSERT only leaves this helper, not the test that
    // called it.
    void Know(const SparseFile& file) {
        file.WriteOn(drive);
        if (!file.relative.starts_with("windows/cookies/")) {
            ASSERT_TRUE(Globals::AppendCookieFile(file.DrivePath()));
        }
    }
    // Returns what was added to the list since the last call and moves the mark, so a second call
    // straight after gives nothing. It relies on the list only growing between calls.
    Entries NewEntries() {
        const Entries& all = form->TempFileList.Items();
        Entries fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

  private:
    std::size_t seen_ = 0;
};

TEST_F(BoundedReadingTest, AFileBeyondALimitIsListedAsFarAsReadCutAndSaidOnce) {
    struct Case {
        const char* what;
        SparseFile file;
        Entries entries;
        bool readInPart;
        std::string closing;
    };
    const std::uintmax_t lineLimit = platform::kLineLimit;
    // The sizes sit right at the limits. ".a.com" and its tab are 7 bytes, so a hole of lineLimit
    // - 7 gives a line of exactly lineLimit. "domain=.a.com;=" is 15 bytes and its CR LF counts
    // one, so a hole of kRecordTextLimit - 16 fills the record text exactly and one byte more goes
    // over. In the last case each lone CR counts one, which puts the late domain out of reach.
    const std::vector<Case> cases = {
        {"a huge jar line", HugeJar(), {"first.com", "second.com", "after.com"}, true, kCut},
        {"a jar line one byte over the line limit",
         {"jar/cookies.txt", ".a.com\tTRUE\n", lineLimit + 1, "\r\n.b.com\tTRUE"},
         {"a.com", "b.com"},
         true,
         kCut},
        {"a jar line at the line limit",
         {"jar/cookies.txt", "\n.a.com\t", lineLimit - 7, "\r\n"},
         {"a.com"},
         false,
         kCut},
        {"a long comment is only a comment",
         {"jar/cookies.txt", "# Netscape HTTP Cookie File\n#", kHuge, "\n"},
         {},
         false,
         kNothingToCut},
        {"a huge record file", HugeRecordFile(), {"www.first.com"}, true, kCut},
        {"a record text one byte over its limit",
         {"cache/EMCOOK02.DAT", "domain=.a.com;=\r\n", kRecordTextLimit - 16 + 1, ""},
         {"www.a.com"},
         true,
         kCut},
        {"a record text at its limit",
         {"cache/EMCOOK03.DAT", "domain=.a.com;=\r\n", kRecordTextLimit - 16, "\r\n"},
         {"www.a.com"},
         false,
         kCut},
        {"a huge folder record", HugeFolderRecord(), {}, true, kCut},
        {"a record file of nothing but line ends after its limit",
         {"cache/EMCOOK04.DAT", "domain=.a.com;=" + std::string(kRecordTextLimit, '\r'), 0,
          "domain=.late.com;="},
         {"www.a.com"},
         true,
         kCut},
    };
    for (const Case& c : cases) {
        Globals::ResetForTests();
        Know(c.file);
        if (c.readInPart) {
            dialogs.ExpectMessage(kReadInPart);
        }
        dialogs.ExpectMessage(c.closing);
        form->CutCookies(true);
        EXPECT_TRUE(dialogs.AllShown()) << c.what;
        EXPECT_EQ(NewEntries(), c.entries) << c.what;
        // Being read only in part does not spare a file. The jar holding just a comment goes too,
        // although its closing box says there was nothing to cut.
        EXPECT_FALSE(drive.Exists(c.file.relative)) << c.what << " was not cut";
    }
}

TEST_F(BoundedReadingTest, SeveralFilesBeyondTheLimitsGiveOneBoxAndASilentPassNone) {
    // The folder record adds no entry, so the expected list is the jar's three sites followed by
    // the record file's one.
    const std::vector<SparseFile> files = {HugeFolderRecord(), HugeJar(), HugeRecordFile()};
    for (const SparseFile& file : files) {
        Know(file);
    }
    dialogs.ExpectMessage(kReadInPart);
    dialogs.ExpectMessage(kCut);
    form->CutCookies(true);
    EXPECT_EQ(NewEntries(), (Entries{"first.com", "second.com", "after.com", "www.first.com"}));

    // The first pass deleted the files, so they are written again. They are not registered again:
    // the silent pass has to cut them from what is already known.
    for (const SparseFile& file : files) {
        file.WriteOn(drive);
    }
    form->CutCookies(false);
    // Shown() still holds the two boxes of the first pass, so a count of two means the silent pass
    // added none.
    EXPECT_EQ(dialogs.Shown().size(), 2u) << "a silent pass shows nothing";
    for (const SparseFile& file : files) {
        EXPECT_FALSE(drive.Exists(file.relative)) << file.relative;
    }
}

// The address space a child may add to what it holds: far below the size of
// the files, far above the limits.
constexpr rlim_t kHeadroom = 128 * 1024 * 1024;

// Reads the VmSize line, which Linux gives in kilobytes. If there is no such line the result is 0,
// and the caller's limit becomes the headroom alone.
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmSize:") {
            rlim_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        // Skips the rest of the line, or its value would be taken for the next key.
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// In a child under an address-space limit: loading a Paths.txt and a
// CPrefs.txt with a line of half a gigabyte, and a pass over cookie files of
// that size, end well.
TEST_F(BoundedReadingTest, MemoryStaysBoundedByTheLimitsNotByTheFiles) {
    // Two usable paths stand on either side of the overlong line. The count of 2 checked below
    // means that line gives no path and the one behind it is still read.
    const SparseFile hugePathLine = {"work/Paths.txt", "c:\\users\\ann\\cookies.txt\r\n",
                                     kHalfAGigabyte, "\r\nc:\\users\\ann\\cache\\EMCOOK01.DAT\r\n"};
    hugePathLine.WriteOn(drive);
    const SparseFile hugePrefsLine = {"work/CPrefs.txt", "Scheduled cut period = ", kHalfAGigabyte,
                                      "\r\nAuto-cut on startup = 0\r\n"};
    hugePrefsLine.WriteOn(drive);
    HugeJar(kHalfAGigabyte).WriteOn(drive);
    HugeRecordFile(kHalfAGigabyte).WriteOn(drive);
    HugeFolderRecord(kHalfAGigabyte).WriteOn(drive);

    // Runs in the child process only, because a lowered hard limit could not normally be raised
    // again for later tests. The exit code carries the verdict: 0 when everything held, 1 when a
    // check failed, 2 when the limit could not be set. _Exit also skips destructors, so the child
    // does not tear down the fixture it shares with the parent.
    const auto loadAndCutWithinTheLimit = [&] {
        // Measured in the child just before the limit is set, so what the process already holds
        // does not eat into the headroom.
        const rlim_t limit = AddressSpaceInUse() + kHeadroom;
        const rlimit bounded{limit, limit};
        if (setrlimit(RLIMIT_AS, &bounded) != 0) {
            std::_Exit(2);
        }
        const bool loaded = Globals::LoadPaths() && Globals::CookieFileCount == 2;
        dialogs.ExpectMessage(kPrefsReset, platform::Buttons::Ok, testing_support::kDefaultTitle);
        Globals::LoadPrefs();
        dialogs.ExpectMessage(kReadInPart);
        dialogs.ExpectMessage(kCut);
        form->CutCookies(true);
        const bool listed = form->TempFileList.Items() ==
                            Entries{"first.com", "second.com", "after.com", "www.first.com"};
        std::_Exit(loaded && listed && dialogs.AllShown() ? 0 : 1);
    };
    EXPECT_EXIT(loadAndCutWithinTheLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
