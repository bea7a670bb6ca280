// What a start does after the window is shown: a normal start with a known
// list, a first run with a hint, and a first run that guides the user through
// a first search.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/startup_messages.h"
#include "discovery/discovery_fixture.h"
#include "discovery/search_messages.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using testing_support::DiscoveryTest;
using testing_support::FoundSoFar;
using testing_support::kCut;
using testing_support::kNothingFoundYet;
using testing_support::kNothingToCut;
using testing_support::kSearchAgain;
using testing_support::kSettingsMessage;
using testing_support::kWelcomeMessage;

const char* const kJar = R"(c:\users\ann\cookies.txt)";
const char* const kCookieFolderEntry = R"(c:\windows\cookies\*.dat)";

class StartupTest : public DiscoveryTest {
  public:
    // For the steps that the rows of a table give.
    using DiscoveryTest::Put;
    using DiscoveryTest::UseEmptyDriveD;
    using MainFormTest::drive;
    using MainFormTest::form;
    void Walk() { form->OKButton.Click(); }
    void CloseThePanel() { form->CancelButton.Click(); }

    static fs::path SettingsFile() {
        return fs::path(std::getenv("XDG_CONFIG_HOME")) / "crumbsweep" / "Netscape.ini";
    }
    // The per-user setting that may name a browser's cookie file.
    static void NameInSetting(const std::string& value) {
        fs::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile()) << "[Cookies]\nCookie File=" << value << "\n";
    }

  protected:
    // A case that has failed (a box answered otherwise than the program
    // expects, say) must not leave the start-up waiting for ever.
    StartupTest() {
        hooks.Always([this] {
            if (HasFailure() && form->CancelButton.Visible()) {
                form->CancelButton.SetVisible(false);
            }
        });
    }
    ~StartupTest() override {
        std::error_code ignored;
        fs::remove(SettingsFile(), ignored);
    }

    // A cookie jar at kJar.
    void PlantJar() const {
        drive.Write("users/ann/cookies.txt", ".example.com\tTRUE\t/\tFALSE\t0\tid\t1\r\n");
    }
    bool JarLeft() const { return drive.Exists("users/ann/cookies.txt"); }

    void ExpectFirstRunPreferences() const {
        EXPECT_TRUE(Globals::AutoCut);
        EXPECT_TRUE(form->MnuAutoCut.Checked());
        EXPECT_EQ(Globals::CutPeriod, 0);
        EXPECT_FALSE(form->MnuSchedule.Checked());
        EXPECT_FALSE(form->CutTimer.Enabled());
    }
    void ExpectMenusEnabled(bool enabled) const {
        EXPECT_EQ(form->MnuCut.Enabled(), enabled);
        EXPECT_EQ(form->MnuSearch.Enabled(), enabled);
    }
};

// --- A first run with a hint: the settings message, no search ------------

struct HintCase {
    const char* name;
    bool settingNamesTheJar;
    const char* inCookieFolder;  // a file planted there, or nullptr
    std::vector<std::string> entries;
    const char* cutMessage;
};

void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstRunWithAHintTest : public StartupTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FirstRunWithAHintTest, SavesTheHintsAndCutsAtOnce) {
    const HintCase& c = GetParam();
    PlantJar();
    NameInSetting(c.settingNamesTheJar ? kJar : "");
    if (c.inCookieFolder != nullptr) {
        drive.Write(std::string("windows/cookies/") + c.inCookieFolder, "x\r\n");
    }
    dialogs.ExpectMessage(kSettingsMessage)
        .WhileShown([this] { EXPECT_FALSE(form->DunmoralPicture.Visible()); })
        .ExpectMessage(c.cutMessage);

    form->Form_Load();

    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_EQ(Known(), c.entries);
    EXPECT_EQ(Stored(), c.entries);
    EXPECT_EQ(JarLeft(), !c.settingNamesTheJar);
    ExpectFirstRunPreferences();
    ExpectMenusEnabled(true);
    EXPECT_TRUE(form->DunmoralPicture.Visible());
    EXPECT_FALSE(form->WelcomeFrame.Visible());
    EXPECT_FALSE(form->NewUserTimer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Hints, FirstRunWithAHintTest,
    ::testing::Values(
        HintCase{"SettingAlone", true, nullptr, {kJar}, kCut},
        HintCase{
            "SettingFirstThenCookieFolder", true, "index.dat", {kJar, kCookieFolderEntry}, kCut},
        // Any ordinary file counts, whatever its name.
        HintCase{"CookieFolderAlone", false, "notes", {kCookieFolderEntry}, kNothingToCut}),
    test_support::ByName());

// --- A first run without a hint: the welcome, then the search panel -------

struct GuidedCase {
    const char* name;
    std::function<void(StartupTest&)> before;  // what lies on disk at the start
    std::function<void(StartupTest&)> user;    // what the user does in the panel
    std::string closingQuestion;
    std::vector<std::string> afterClosing;  // messages once the panel has closed
    std::vector<std::string> stored;        // in Paths.txt; empty: not written
    bool menusEnabled;
    std::string countLabel;
};

void PrintTo(const GuidedCase& c, std::ostream* out) {
    *out << c.name;
}

class GuidedFirstRunTest : public StartupTest, public ::testing::WithParamInterface<GuidedCase> {};

TEST_P(GuidedFirstRunTest, WaitsForThePanelToCloseThenSavesAndCuts) {
    const GuidedCase& c = GetParam();
    c.before(*this);
    const std::string pathsBefore = drive.Read("work/Paths.txt");
    OnceAFreshPanelWaits([this, &c] { c.user(*this); });
    dialogs.ExpectMessage(kWelcomeMessage).WhileShown([this] {
        // The hint is set and the menus that would start another search or a
        // cut are off before the welcome is read.
        EXPECT_FALSE(PanelOpen());
        EXPECT_TRUE(form->NewUserTimer.Enabled());
        EXPECT_TRUE(form->NewUserLabel.Visible());
        ExpectMenusEnabled(false);
    });
    dialogs.ExpectQuestion(c.closingQuestion, Answer::Yes);
    for (const std::string& message : c.afterClosing) {
        dialogs.ExpectMessage(message);
    }

    form->Form_Load();

    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_TRUE(PanelClosed());
    ExpectFirstRunPreferences();
    ExpectMenusEnabled(c.menusEnabled);
    EXPECT_EQ(form->CookieNumberLabel.Caption(), c.countLabel);
    if (c.stored.empty()) {
        EXPECT_EQ(drive.Read("work/Paths.txt"), pathsBefore);  // nothing saved
    } else {
        EXPECT_EQ(Stored(), c.stored);
    }
}

const auto kNothingOnDisk = [](StartupTest&) {};
const auto kCloseAtOnce = [](StartupTest& t) { t.CloseThePanel(); };

INSTANTIATE_TEST_SUITE_P(
    Searches, GuidedFirstRunTest,
    ::testing::Values(
        GuidedCase{"NoHintClosedWithoutSearching",
                   kNothingOnDisk,
                   kCloseAtOnce,
                   kNothingFoundYet,
                   {},
                   {},
                   false,
                   ""},
        // A named file that is missing is no hint, but it is listed.
        GuidedCase{"SettingNamesAMissingFile",
                   [](StartupTest&) { StartupTest::NameInSetting(R"(c:\users\ann\gone.txt)"); },
                   kCloseAtOnce,
                   FoundSoFar(1),
                   {kNothingToCut},
                   {R"(c:\users\ann\gone.txt)"},
                   true,
                   "Cookie(s) found."},
        GuidedCase{"AWalkFindsAJar",
                   [](StartupTest& test) {
                       test.UseEmptyDriveD();
                       test.Put("a/cookies.txt");
                   },
                   [](StartupTest& test) {
                       test.Walk();
                       test.CloseThePanel();
                   },
                   FoundSoFar(1),
                   {kCut},
                   {R"(d:\a\cookies.txt)"},
                   true,
                   "Cookie(s) found."},
        // The folder listing passes over hidden files and folders.
        GuidedCase{"CookieFolderHoldsNoOrdinaryFile",
                   [](StartupTest& test) {
                       test.drive.Write("windows/cookies/.hidden", "x\r\n");
                       test.drive.MakeDir("windows/cookies/sub");
                   },
                   kCloseAtOnce,
                   kNothingFoundYet,
                   {},
                   {},
                   false,
                   ""},
        GuidedCase{"ListHoldingOnlyItsHeader",
                   [](StartupTest& test) { test.drive.Write("work/Paths.txt", "Crumbsweep\r\n"); },
                   kCloseAtOnce,
                   kNothingFoundYet,
                   {},
                   {},
                   false,
                   ""},
        GuidedCase{"EmptyList",
                   [](StartupTest& test) { test.drive.Write("work/Paths.txt", ""); },
                   kCloseAtOnce,
                   kNothingFoundYet,
                   {},
                   {},
                   false,
                   ""}),
    test_support::ByName());

// --- The blinking hint ----------------------------------------------------

struct HintStopCase {
    const char* name;
    std::function<void(StartupTest&)> stop;
};

void PrintTo(const HintStopCase& c, std::ostream* out) {
    *out << c.name;
}

class BlinkingHintTest : public StartupTest, public ::testing::WithParamInterface<HintStopCase> {};

TEST_P(BlinkingHintTest, TicksToggleTheLabelUntilTheUserActs) {
    UseEmptyDriveD();
    std::vector<bool> shown;
    bool before = false;
    OnceAFreshPanelWaits([this, &shown, &before] {
        before = form->NewUserLabel.Visible();  // a real tick may have come first
        for (int tick = 0; tick < 3; ++tick) {
            form->NewUserTimer.Tick();
            shown.push_back(form->NewUserLabel.Visible());
        }
        GetParam().stop(*this);
        EXPECT_FALSE(form->NewUserTimer.Enabled());
        EXPECT_FALSE(form->NewUserLabel.Visible());
        form->CancelButton.Click();
    });
    dialogs.ExpectMessage(kWelcomeMessage);
    dialogs.ExpectQuestion(kNothingFoundYet, Answer::Yes);

    form->Form_Load();

    EXPECT_EQ(shown, (std::vector<bool>{!before, before, !before}));
    EXPECT_TRUE(dialogs.AllShown());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, BlinkingHintTest,
    ::testing::Values(HintStopCase{"ChangingTheDrive",
                                   [](StartupTest& test) { test.form->FindDrive.SelectDrive(0); }},
                      HintStopCase{"StartingAWalk", [](StartupTest& test) { test.Walk(); }}),
    test_support::ByName());

// --- While the welcome search waits ---------------------------------------

TEST_F(StartupTest, CuttingOnStartupSwitchedOffDuringTheSearchRunsNoCut) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    OnceAFreshPanelWaits([this] {
        form->MnuAutoCut.Click();
        form->OKButton.Click();
        form->CancelButton.Click();
    });
    dialogs.ExpectMessage(kWelcomeMessage);
    dialogs.ExpectQuestion(FoundSoFar(1), Answer::Yes);

    form->Form_Load();

    EXPECT_FALSE(Globals::AutoCut);
    EXPECT_FALSE(form->MnuAutoCut.Checked());
    EXPECT_EQ(Stored(), std::vector<std::string>{R"(d:\a\cookies.txt)"});
    EXPECT_TRUE(fs::exists(OnD("a/cookies.txt")));
    EXPECT_TRUE(dialogs.AllShown());
}

TEST_F(StartupTest, SchedulingSwitchedOnDuringTheSearchCutsSilentlyBeforeTheStartupCut) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    OnceAFreshPanelWaits([this] {
        form->OKButton.Click();
        form->MnuSchedule.Click();
        EXPECT_FALSE(fs::exists(OnD("a/cookies.txt")));  // the silent pass ran at once
        form->CancelButton.Click();
    });
    dialogs.ExpectMessage(kWelcomeMessage);
    dialogs.ExpectInput("What period in minutes would you like between background cookie cutting?",
                        "Crumbsweep", "10", "10");
    dialogs.ExpectQuestion(FoundSoFar(1), Answer::Yes);
    dialogs.ExpectMessage(kNothingToCut);

    form->Form_Load();

    EXPECT_EQ(Globals::CutPeriod, 10);
    EXPECT_TRUE(form->MnuSchedule.Checked());
    EXPECT_TRUE(form->CutTimer.Enabled());
    EXPECT_TRUE(dialogs.AllShown());
}

// A search command chosen once a walk has enabled it runs inside the welcome
// wait; it finishes first, then the start-up goes on.
TEST_F(StartupTest, ASearchCommandInsideTheWelcomeWaitFinishesFirst) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    std::vector<std::string> afterInner;
    OnceAFreshPanelWaits([&] {
        form->OKButton.Click();        // d:\a\cookies.txt; the search command is enabled again
        OnceAFreshPanelWaits([this] {  // inside the inner command's wait
            Put("b/cookies.txt");
            form->OKButton.Click();  // d:\a\cookies.txt, d:\b\cookies.txt
            form->CancelButton.Click();
        });
        form->MnuSearch.Click();
        afterInner = Known();
    });
    dialogs.ExpectMessage(kWelcomeMessage);
    dialogs.ExpectQuestion(kSearchAgain, Answer::Yes);
    dialogs.ExpectQuestion(FoundSoFar(3), Answer::Yes);
    dialogs.ExpectMessage(kCut);           // the inner command: its list grew
    dialogs.ExpectMessage(kNothingToCut);  // then the start-up cut

    form->Form_Load();

    const std::vector<std::string> both{R"(d:\a\cookies.txt)", R"(d:\b\cookies.txt)"};
    EXPECT_EQ(afterInner, both);
    EXPECT_EQ(Stored(), both);
    EXPECT_TRUE(PanelClosed());
    ExpectMenusEnabled(true);
    EXPECT_TRUE(dialogs.AllShown());
}

// Closing the window while the welcome search waits ends the program there: the
// preferences are written with their first-run values, the list is not.
// The child process runs this test afresh on a drive of its own, so the parent
// hands it its working folder by native path.
TEST_F(StartupTest, ClosingTheWindowDuringTheWelcomeSearchKeepsNoList) {
    constexpr const char* kFolderVariable = "CRUMBSWEEP_TEST_WELCOME_FOLDER";
    setenv(kFolderVariable, drive.Native("work").c_str(), /*overwrite=*/0);
    const fs::path work = std::getenv(kFolderVariable);
    UseEmptyDriveD();
    Put("a/cookies.txt");

    EXPECT_EXIT(
        {
            const fs::path ownDrive = drive.Root().parent_path();
            fs::current_path(work);
            dialogs.ExpectMessage(kWelcomeMessage);
            OnceAFreshPanelWaits([this, &ownDrive, &work] {
                form->OKButton.Click();
                if (work.string().rfind(ownDrive.string(), 0) != 0) {
                    std::error_code ignored;
                    fs::remove_all(ownDrive, ignored);  // ending runs no destructor
                }
                form->Form.Unload();
            });
            form->Form_Load();
            std::exit(42);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv(kFolderVariable);

    EXPECT_FALSE(fs::exists(work / "Paths.txt"));
    std::ifstream prefs(work / "CPrefs.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(prefs)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n");
}

// --- A normal start -------------------------------------------------------

struct NormalCase {
    const char* name;
    const char* prefs;  // CPrefs.txt
    bool autoCutChecked;
    bool scheduled;
    std::vector<std::string> messages;
    bool jarLeft;
};

void PrintTo(const NormalCase& c, std::ostream* out) {
    *out << c.name;
}

class NormalStartTest : public StartupTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalStartTest, ReadsThePreferencesAndAsksNothing) {
    const NormalCase& c = GetParam();
    PlantJar();
    const std::string list = std::string(kJar) + "\r\n";  // the plain form: prefs are plain too
    drive.Write("work/Paths.txt", list);
    drive.Write("work/CPrefs.txt", c.prefs);
    for (const std::string& message : c.messages) {
        dialogs.ExpectMessage(message);
    }

    form->Form_Load();

    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_EQ(Known(), std::vector<std::string>{kJar});
    EXPECT_EQ(drive.Read("work/Paths.txt"), list);  // a normal start saves no list
    EXPECT_EQ(form->MnuAutoCut.Checked(), c.autoCutChecked);
    EXPECT_EQ(form->MnuSchedule.Checked(), c.scheduled);
    EXPECT_EQ(form->CutTimer.Enabled(), c.scheduled);
    EXPECT_EQ(JarLeft(), c.jarLeft);
    ExpectMenusEnabled(true);
    EXPECT_TRUE(form->DunmoralPicture.Visible());
    EXPECT_FALSE(form->WelcomeFrame.Visible());
    EXPECT_FALSE(form->NewUserTimer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Preferences, NormalStartTest,
                         ::testing::Values(
                             // The silent pass of the schedule cuts first, so the start-up cut
                             // finds nothing left.
                             NormalCase{"CutOnStartupAndSchedule",
                                        "Scheduled cut period = 5\r\nAuto-cut on startup = -1\r\n",
                                        true,
                                        true,
                                        {kNothingToCut},
                                        false},
                             NormalCase{"CutOnStartupAlone",
                                        "Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n",
                                        true,
                                        false,
                                        {kCut},
                                        false},
                             NormalCase{"ScheduleAlone",
                                        "Scheduled cut period = 5\r\nAuto-cut on startup = 0\r\n",
                                        false,
                                        true,
                                        {},
                                        false},
                             NormalCase{"NeitherCut",
                                        "Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n",
                                        false,
                                        false,
                                        {},
                                        true}),
                         test_support::ByName());

// --- A start at log-in (--autostart) ---------------------------------------

// The start-up cut tells its outcome in a notification; the window starts
// minimised; a cut asked for later shows its box as ever.
TEST_F(StartupTest, AtLogInTheStartupCutIsToldInANotification) {
    PlantJar();
    drive.Write("work/Paths.txt", std::string(kJar) + "\r\n");
    drive.Write("work/CPrefs.txt", "Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n");
    dialogs.RunNotificationService();
    form->StartedAtLogin = true;

    form->Form_Load();

    EXPECT_EQ(dialogs.Notifications(), std::vector<std::string>{std::string("Crumbsweep|") + kCut});
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_FALSE(JarLeft());
    EXPECT_TRUE(form->Form.Minimised());

    dialogs.ExpectMessage(kNothingToCut);
    form->MnuCut.Click();
    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_EQ(dialogs.Notifications().size(), 1u);
}

TEST_F(StartupTest, AtLogInWithoutANotificationServiceTheBoxAppears) {
    PlantJar();
    drive.Write("work/Paths.txt", std::string(kJar) + "\r\n");
    drive.Write("work/CPrefs.txt", "Scheduled cut period = 0\r\nAuto-cut on startup = -1\r\n");
    dialogs.ExpectMessage(kCut);
    form->StartedAtLogin = true;

    form->Form_Load();

    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_TRUE(dialogs.Notifications().empty());
}

// The welcome of a first run needs the window: it comes up before the box.
TEST_F(StartupTest, AtLogInAFirstRunBringsTheWindowUpForItsWelcome) {
    dialogs.RunNotificationService();
    form->StartedAtLogin = true;
    dialogs.ExpectMessage(kWelcomeMessage).WhileShown([this] {
        EXPECT_FALSE(form->Form.Minimised());
    });
    dialogs.ExpectQuestion(kNothingFoundYet, Answer::Yes);
    hooks.When([this] { return form->CancelButton.Visible(); }, [this] { CloseThePanel(); });

    form->Form_Load();

    EXPECT_TRUE(dialogs.AllShown());
    EXPECT_TRUE(dialogs.Notifications().empty());
}

}  // namespace
