// The preferences store: what a save leaves in CPrefs.txt, what a load makes
// of every kind of file, with the menu and the schedule brought into line,
// and saves that fail.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/globals.h"
#include "store/recorded_boxes.h"
#include "store/scramble_reference.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"

namespace {

namespace fs = std::filesystem;
using store_testing::OneCodeScramble;
using store_testing::RecordedBoxes;
using testing_support::kDefaultTitle;

// Drives Globals::SavePrefs and Globals::LoadPrefs against files on the test drive, checking the
// bytes in CPrefs.txt, the values in Globals, and the form's menu items and timer. The fixture
// seeds a cookie jar, and ExpectState takes its disappearance as the sign that a cut ran. Two
// parameter tables supply the ordinary save and load cases, while single tests cover special
// files, a reset during a running schedule and saves that fail. Expected boxes are scripted
// through dialogs, or collected by RecordedBoxes where the text depends on the platform.
const std::string kReset =
    "There was an error in getting your preferences... they have been reset to startup "
    "defaults.";
const std::string kJar = "jar/cookies.txt";

class PrefsStoreTest : public testing_support::MainFormTest {
  protected:
    PrefsStoreTest() {
        // The jar is registered by its Windows path and written by its path on the test drive;
        // both must name the same file, or JarCut would watch one that no cut touches. ASSERT
        // macros cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(Globals::AppendCookieFile("c:\\jar\\cookies.txt"));
        drive.Write(kJar, "# Netscape HTTP Cookie File\r\n.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n");
    }
    std::string StoredBytes() const { return drive.Read("work/CPrefs.txt"); }
    bool JarCut() const { return !drive.Exists(kJar); }

    // What the user can see of the two preferences.
    void ExpectState(std::int16_t period, bool autoCut) {
        EXPECT_EQ(Globals::CutPeriod, period);
        EXPECT_EQ(Globals::AutoCut, autoCut);
        EXPECT_EQ(form->MnuAutoCut.Checked(), autoCut);
        EXPECT_EQ(form->MnuSchedule.Checked(), period > 0);
        EXPECT_EQ(form->CutTimer.Enabled(), period > 0);
        // The jar is written once per test and stays gone after a cut, so a test that has seen a
        // positive period cannot call this again with 0.
        EXPECT_EQ(JarCut(), period > 0) << "one silent pass when scheduling comes on";
    }
};

// Ends every line with CR LF, the last one too. A case that needs an unfinished last line has to
// build its bytes by hand.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The line ends are added after scrambling and so stay plain, and the key starts again at its
// first character on each line.
std::string ScrambledLines(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += OneCodeScramble(line) + "\r\n";
    }
    return bytes;
}

// ---- a save, then a load in a new run -----------------------------------------

struct SavedPrefs {
    const char* name;
    std::int16_t period;
    bool autoCut;
    bool scrambled;
    // The exact file expected. An auto-cut that is on is stored as -1, one that is off as 0.
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SavedPrefs.
void PrintTo(const SavedPrefs& prefs, std::ostream* out) {
    *out << prefs.name;
}

class PrefsSaving : public PrefsStoreTest, public ::testing::WithParamInterface<SavedPrefs> {};

TEST_P(PrefsSaving, WritesTwoLinesThatTheNextRunReadsBack) {
    Globals::CutPeriod = GetParam().period;
    Globals::AutoCut = GetParam().autoCut;
    Globals::Scrambled = GetParam().scrambled;
    // The old file is far longer than the new one (514 bytes against 53 in the "plain" case), so a
    // save that overwrote without cutting the rest off would fail the comparison below.
    drive.Write("work/CPrefs.txt", std::string(500, 'x') + "\r\nold\r\nlines\r\n");
    Globals::SavePrefs();
    EXPECT_EQ(StoredBytes(), GetParam().bytes);

    // Without the reset, the assignment would construct the new form while the old one still
    // exists.
    form.reset();  // a new run: a new window, the preferences at their start values
    form = std::make_unique<CookieMainForm>();
    // These values outlive the form. Left as saved, they would let a load that does nothing pass.
    // Scrambled is kept, so the load expects the form the save wrote.
    Globals::CutPeriod = 0;
    Globals::AutoCut = false;
    Globals::LoadPrefs();
    ExpectState(GetParam().period, GetParam().autoCut);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrefsSaving,
    ::testing::Values(
        SavedPrefs{"plain", 10, true, false,
                   "Scheduled cut period = 10\r\nAuto-cut on startup = -1\r\n"},
        SavedPrefs{"plain_off", 0, false, false,
                   "Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n"},
        SavedPrefs{"plain_largest", 32767, false, false,
                   "Scheduled cut period = 32767\r\nAuto-cut on startup = 0\r\n"},
        SavedPrefs{"scrambled", 10, true, true,
                   ScrambledLines({"Scheduled cut period = 10", "Auto-cut on startup = -1"})},
        SavedPrefs{"scrambled_off", 0, false, true,
                   ScrambledLines({"Scheduled cut period = 0", "Auto-cut on startup = 0"})}),
    test_support::ByName());

// ---- what a load makes of a file -----------------------------------------------

struct PrefsFile {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no file
    bool scrambled;
    std::int16_t period;
    bool autoCut;
    // True when the load must show the reset box. Such cases all expect period 0 and auto-cut on.
    bool reset;
};

void PrintTo(const PrefsFile& file, std::ostream* out) {
    *out << file.name;
}

class PrefsLoading : public PrefsStoreTest, public ::testing::WithParamInterface<PrefsFile> {};

TEST_P(PrefsLoading, SetsThePreferencesAndTheMenu) {
    // No file and an empty file are different cases: the first resets the preferences, the second
    // leaves them as they were.
    if (GetParam().bytes) {
        drive.Write("work/CPrefs.txt", *GetParam().bytes);
    }
    Globals::Scrambled = GetParam().scrambled;
    // The box has to be scripted before the load, which shows it while running.
    if (GetParam().reset) {
        dialogs.ExpectMessage(kReset, platform::Buttons::Ok, kDefaultTitle);
    }
    Globals::LoadPrefs();
    ExpectState(GetParam().period, GetParam().autoCut);
    // This covers the reset cases as well: the defaults are not written over a file that could not
    // be read.
    if (GetParam().bytes) {
        EXPECT_EQ(StoredBytes(), *GetParam().bytes) << "a load never changes the file";
    }
}

const std::string kPeriod = "Scheduled cut period = ";
const std::string kAutoCut = "Auto-cut on startup = ";

// Lines count by position, not label: in "labels_not_compared" the first line's -1 is taken as the
// period and ends as 0, and the second line's 5 switches auto-cut on. Without an equals sign the
// line itself is read, so "7 minutes" also means on. Halves round to the even neighbour, 2.5 to 2
// and 3.5 to 4, but auto-cut is judged before rounding, so 0.4 is on. 40000 exceeds the 32767 a
// 16-bit period can hold and resets.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsLoading,
    ::testing::Values(
        PrefsFile{"empty_keeps_the_values", "", false, 0, false, false},
        PrefsFile{"missing", std::nullopt, false, 0, true, true},
        PrefsFile{"schedule_and_auto_cut", Lines({kPeriod + "5", kAutoCut + "-1"}), false, 5, true,
                  false},
        PrefsFile{"last_line_without_its_end", kPeriod + "5\r\n" + kAutoCut + "0", false, 5, false,
                  false},
        PrefsFile{"one_line", Lines({kPeriod + "5"}), false, 0, true, true},
        PrefsFile{"three_lines", Lines({kPeriod + "5", kAutoCut + "0", kPeriod + "7"}), false, 0,
                  true, true},
        PrefsFile{"four_lines_last_record_wins",
                  Lines({kPeriod + "5", kAutoCut + "0", kPeriod + "3", kAutoCut + "-1"}), false, 3,
                  true, false},
        PrefsFile{"labels_not_compared", Lines({kAutoCut + "-1", kPeriod + "5"}), false, 0, true,
                  false},
        PrefsFile{"no_equals_sign", Lines({"Scheduled cut period 5", "7 minutes"}), false, 0, true,
                  false},
        PrefsFile{"value_after_the_first_equals_sign",
                  Lines({kPeriod + "6 = 9", "a=b=" + kAutoCut}), false, 6, false, false},
        PrefsFile{"half_to_even_down", Lines({kPeriod + "2.5", kAutoCut + "0"}), false, 2, false,
                  false},
        PrefsFile{"half_to_even_up", Lines({kPeriod + "3.5", kAutoCut + "0"}), false, 4, false,
                  false},
        PrefsFile{"period_beyond_sixteen_bits", Lines({kPeriod + "40000", kAutoCut + "0"}), false,
                  0, true, true},
        PrefsFile{"negative_period_switches_nothing_on", Lines({kPeriod + "-5", kAutoCut + "0"}),
                  false, 0, false, false},
        PrefsFile{"auto_cut_zero", Lines({kPeriod + "0", kAutoCut + "0"}), false, 0, false, false},
        PrefsFile{"auto_cut_from_its_value_before_rounding",
                  Lines({kPeriod + "0", kAutoCut + "0.4"}), false, 0, true, false},
        PrefsFile{"scrambled_read_scrambled", ScrambledLines({kPeriod + "5", kAutoCut + "-1"}),
                  true, 5, true, false},
        // The other form goes through the reader unchanged: whatever numbers
        // the text after its first "=" then gives.
        PrefsFile{"scrambled_read_plain", ScrambledLines({kPeriod + "5", kAutoCut + "-1"}), false,
                  0, false, false},
        PrefsFile{"plain_read_scrambled", Lines({kPeriod + "5", kAutoCut + "-1"}), true, 0, false,
                  false},
        PrefsFile{"line_that_cannot_be_unscrambled",
                  ScrambledLines({kPeriod + "5"}) + "\x05\x06\r\n", true, 0, true, true},
        // Outside input of any size costs a bounded read.
        PrefsFile{"endless_line", kPeriod + std::string(1 << 20, '1') + "\r\n" + kAutoCut + "0\r\n",
                  false, 0, true, true},
        PrefsFile{"endless_empty_lines", std::string(1 << 20, '\r'), false, 0, true, true}),
    test_support::ByName());

TEST_F(PrefsStoreTest, FileThatIsNoOrdinaryFileResetsWithoutBlocking) {
    drive.MakeDir("work/CPrefs.txt");
    dialogs.ExpectMessage(kReset, platform::Buttons::Ok, kDefaultTitle);
    Globals::LoadPrefs();
    ExpectState(0, true);

    fs::remove(drive.Native("work/CPrefs.txt"));
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The ASSERT
    // matters because a missing file also resets, so the test would pass without a FIFO.
    ASSERT_EQ(mkfifo(drive.Native("work/CPrefs.txt").c_str(), 0600), 0);
    // The first load has already set the defaults, so this second scripted box is what shows that
    // another reset took place.
    dialogs.ExpectMessage(kReset, platform::Buttons::Ok, kDefaultTitle);
    Globals::LoadPrefs();
    ExpectState(0, true);
}

// Values read before the failure do not stay, and a schedule running when the
// load fails is switched off with them.
TEST_F(PrefsStoreTest, ResetLeavesSchedulingOff) {
    // One line alone makes the load fail, as in the "one_line" case.
    drive.Write("work/CPrefs.txt", Lines({kPeriod + "5"}));
    // The running schedule is set up by hand, without a cut, so the jar is still there and
    // ExpectState also checks that the reset does not run one.
    Globals::CutPeriod = 9;
    form->MnuSchedule.SetChecked(true);
    form->CutTimer.SetEnabled(true);
    dialogs.ExpectMessage(kReset, platform::Buttons::Ok, kDefaultTitle);
    Globals::LoadPrefs();
    ExpectState(0, true);
}

// ---- saves that fail ------------------------------------------------------------

void ExpectUnsavedPrefsReported(const std::vector<platform::MessageRequest>& shown) {
    // The ASSERT guards shown[0] below, but it leaves only this helper; the calling test carries
    // on.
    ASSERT_EQ(shown.size(), 1u);
    // The path is read from Globals at the time of the check, so a test must leave PrefsFile as it
    // was for the save.
    const std::string opening =
        "The preferences could not be saved in " + Globals::PrefsFile + ".\r";
    EXPECT_EQ(shown[0].text.substr(0, opening.size()), opening) << shown[0].text;
    EXPECT_GT(shown[0].text.size(), opening.size()) << "the reason follows";
    EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(shown[0].title, std::optional<std::string>("Crumbsweep"));
}

TEST_F(PrefsStoreTest, PrefsThatCannotBeSavedAreReported) {
    // A regular file in the place of a folder makes the path unusable for root too, unlike the
    // permissions in the next test.
    drive.Write("work/blocker", "a file where a folder should be");
    Globals::PrefsFile = "c:\\work\\blocker\\CPrefs.txt";
    RecordedBoxes boxes(dialogs);
    Globals::SavePrefs();
    ExpectUnsavedPrefsReported(boxes.shown);
    EXPECT_EQ(drive.Read("work/blocker"), "a file where a folder should be");
}

TEST_F(PrefsStoreTest, ReadOnlyWorkingDirectoryKeepsTheOldPrefs) {
    drive.MakeDir("work/locked");
    drive.Write("work/locked/CPrefs.txt", Lines({kPeriod + "5", kAutoCut + "0"}));
    // Folder permissions govern creating, renaming and removing entries, not writing to a file
    // already there. The test therefore relies on a save needing a new entry in the folder.
    fs::permissions(drive.Native("work/locked"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root ignores these permission bits, so only a trial write tells whether the folder is really
    // locked. The temporary stream is closed before the probe is removed.
    if (std::ofstream(drive.Native("work/locked/probe"))) {
        fs::remove(drive.Native("work/locked/probe"));
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    Globals::PrefsFile = "c:\\work\\locked\\CPrefs.txt";
    // Differs from the stored 5, so a save that got through would show in the file.
    Globals::CutPeriod = 10;
    RecordedBoxes boxes(dialogs);
    Globals::SavePrefs();
    ExpectUnsavedPrefsReported(boxes.shown);
    EXPECT_EQ(drive.Read("work/locked/CPrefs.txt"), Lines({kPeriod + "5", kAutoCut + "0"}));
}

}  // namespace
