// Shut-down: every way of asking for the end writes the preferences, never
// the list, and ends the program at once; a second request while the end is
// under way changes nothing. Each case ends a child process (a death test's
// child runs the test again from its start, on a drive of its own), so the
// files it leaves lie in the parent's folder, named natively.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/globals.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "store/events_during_yield.h"
#include "store/scramble_reference.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"

namespace {

namespace fs = std::filesystem;
using store_testing::EventsDuringYield;
using store_testing::OneCodeScramble;

constexpr const char* kSharedFolderVariable = "CRUMBSWEEP_TEST_SHUTDOWN_FOLDER";
constexpr int kResumed = 42;

std::string ReadNative(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteNative(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Plain(const std::string& period, const std::string& autoCut) {
    return "Scheduled cut period = " + period + "\r\nAuto-cut on startup = " + autoCut + "\r\n";
}

std::string Scrambled(const std::string& period, const std::string& autoCut) {
    return OneCodeScramble("Scheduled cut period = " + period) + "\r\n" +
           OneCodeScramble("Auto-cut on startup = " + autoCut) + "\r\n";
}

// Answers every box with Ok, leaving a mark that one was shown.
class MarkedBoxes : public platform::DialogHandler {
  public:
    explicit MarkedBoxes(fs::path mark) : mark_(std::move(mark)) {
        platform::SetDialogHandler(this);
    }
    platform::Answer Message(const platform::MessageRequest& request) override {
        WriteNative(mark_, request.text);
        return platform::Answer::Ok;
    }
    std::string Input(const platform::InputRequest& request) override {
        WriteNative(mark_, request.prompt);
        return std::string();
    }

  private:
    fs::path mark_;
};

class ShutdownTest : public testing_support::MainFormTest {
  protected:
    ShutdownTest() : inParent_(std::getenv(kSharedFolderVariable) == nullptr) {
        setenv(kSharedFolderVariable, drive.Native("work").c_str(), /*overwrite=*/0);
        shared_ = std::getenv(kSharedFolderVariable);
        Globals::PrefsFile = Shared("CPrefs.txt").string();
        Globals::PathsFile = Shared("Paths.txt").string();
        form->PreferencesKnown = true;  // a program past its start, unless a case says not
    }
    ~ShutdownTest() override {
        if (inParent_) {
            unsetenv(kSharedFolderVariable);
        }
    }

    fs::path Shared(const std::string& name) const { return shared_ / name; }

    // In the child: its own drive goes now, as the end runs no destructor.
    void ForgetOwnDrive() const {
        if (!inParent_) {
            std::error_code ignored;
            fs::remove_all(drive.Root().parent_path(), ignored);
        }
    }

  private:
    bool inParent_;
    fs::path shared_;
};

TEST_F(ShutdownTest, ExitDuringAWalkWritesThePrefsAndNotTheList) {
    drive.Write("users/ann/cookies.txt", "x\r\n");
    ASSERT_TRUE(Globals::AppendCookieFile("c:\\known\\cookies.txt"));
    Globals::AutoCut = true;
    EXPECT_EXIT(
        {
            bool walking = false;
            EventsDuringYield events([&] {
                if (walking) {
                    ForgetOwnDrive();
                    form->MnuExit.Click();
                }
            });
            walking = true;
            form->OKButton.Click();
            std::_Exit(kResumed);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), Plain("0", "-1"));
    EXPECT_FALSE(fs::exists(Shared("Paths.txt")));
}

// ---- asked to end by a signal ---------------------------------------------------

class EndSignal : public ShutdownTest, public ::testing::WithParamInterface<int> {
  protected:
    // In the child: the signal, handed to the window as the program does, then
    // the event loop's passes in which it ends the program through Unload.
    [[noreturn]] void RaiseAndLetTheLoopRun() {
        ForgetOwnDrive();
        platform::EndOnSignals([this] { form->Form.Unload(); });
        std::raise(GetParam());
        for (int pass = 0; pass < 100; ++pass) {
            platform::DoEvents();
        }
        std::_Exit(kResumed);
    }
};

TEST_P(EndSignal, EndsThroughUnloadAndWritesThePrefs) {
    Globals::CutPeriod = 10;
    EXPECT_EXIT(RaiseAndLetTheLoopRun(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), Plain("10", "0"));
}

// A log-out just after log-in: the signal comes before start-up has read the
// preferences, and the stored ones must survive it.
TEST_P(EndSignal, BeforeThePrefsAreReadLeavesTheirFileAsItIs) {
    WriteNative(Shared("CPrefs.txt"), Plain("10", "-1"));
    form->PreferencesKnown = false;
    EXPECT_EXIT(RaiseAndLetTheLoopRun(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), Plain("10", "-1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                             return std::string(sigabbrev_np(param_info.param));
                         });

// Exit by the menu tells of an unwritable file in a box; after a signal
// nobody may be there to answer, so the words go to stderr instead.
TEST_F(ShutdownTest, PrefsThatCannotBeWrittenAreToldAndTheProgramStillEnds) {
    WriteNative(Shared("blocker"), "a file where a folder should be");
    Globals::PrefsFile = (Shared("blocker") / "CPrefs.txt").string();
    EXPECT_EXIT(
        {
            ForgetOwnDrive();
            MarkedBoxes boxes(Shared("box-by-exit"));
            form->MnuExit.Click();
            std::_Exit(kResumed);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(Shared("box-by-exit")));

    EXPECT_EXIT(
        {
            ForgetOwnDrive();
            MarkedBoxes boxes(Shared("box-by-signal"));
            platform::EndOnSignals([this] { form->Form.Unload(); });
            std::raise(SIGTERM);
            for (int pass = 0; pass < 100; ++pass) {
                platform::DoEvents();
            }
            std::_Exit(kResumed);
        },
        ::testing::ExitedWithCode(0), "The preferences could not be saved in .*blocker");
    EXPECT_FALSE(fs::exists(Shared("box-by-signal")));
}

// ---- before start-up knows the preferences ---------------------------------------

struct EarlyEnd {
    const char* name;
    void (*ask)(CookieMainForm&);
};

void PrintTo(const EarlyEnd& end, std::ostream* out) {
    *out << end.name;
}

class EndBeforeThePrefsAreKnown : public ShutdownTest,
                                  public ::testing::WithParamInterface<EarlyEnd> {
  protected:
    // In the child: a start in the shared folder, ended at the given yield of
    // its start-up.
    [[noreturn]] void StartAndEndAtYield(int yield) {
        fs::current_path(Shared(""));
        ForgetOwnDrive();
        int ticks = 0;
        EventsDuringYield events([&] {
            if (++ticks == yield) {
                GetParam().ask(*form);
            }
        });
        form->PreferencesKnown = false;
        form->Form_Load();
        std::_Exit(kResumed);
    }
};

// Exit while a long scrambled list is read, or while the window comes up
// before a first run has set its defaults: the stored choices stay.
TEST_P(EndBeforeThePrefsAreKnown, LeavesTheStoredPrefsAsTheyAre) {
    struct Moment {
        const char* name;
        bool withList;
        int yield;
    };
    for (const Moment& moment :
         {Moment{"reading the stores", true, 40}, Moment{"the window coming up", false, 1}}) {
        SCOPED_TRACE(moment.name);
        const std::string stored = moment.withList ? Scrambled("10", "0") : Plain("7", "0");
        WriteNative(Shared("CPrefs.txt"), stored);
        fs::remove(Shared("Paths.txt"));
        if (moment.withList) {
            WriteNative(Shared("Paths.txt"),
                        "Crumbsweep\r\n" + OneCodeScramble("1") + "\r\n" +
                            OneCodeScramble("c:\\a\\long\\way\\down\\to\\the\\cookies.txt") +
                            "\r\n");
        }
        EXPECT_EXIT(StartAndEndAtYield(moment.yield), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndBeforeThePrefsAreKnown,
    ::testing::Values(EarlyEnd{"exit", [](CookieMainForm& form) { form.MnuExit.Click(); }},
                      EarlyEnd{"close_box", [](CookieMainForm& form) { form.Form.Unload(); }},
                      EarlyEnd{"signal",
                               [](CookieMainForm& form) {
                                   platform::EndOnSignals([&form] { form.Form.Unload(); });
                                   std::raise(SIGTERM);
                               }}),
    test_support::ByName());

// ---- during a scrambled save ------------------------------------------------------

struct SecondRequest {
    const char* name;
    // Asks for the end again; gives a test of whether that request returned.
    std::function<bool()> (*ask)(CookieMainForm&);
};

void PrintTo(const SecondRequest& request, std::ostream* out) {
    *out << request.name;
}

class SecondRequestToEnd : public ShutdownTest,
                           public ::testing::WithParamInterface<SecondRequest> {};

// The save goes on to its end: the second request returned (the mark), and
// the file holds the values of the first request's moment.
TEST_P(SecondRequestToEnd, DuringAScrambledSaveChangesNothing) {
    Globals::Scrambled = true;
    Globals::CutPeriod = 10;
    Globals::AutoCut = true;
    EXPECT_EXIT(
        {
            ForgetOwnDrive();
            std::function<bool()> handled;
            bool marked = false;
            EventsDuringYield events([&] {
                if (!handled) {
                    handled = GetParam().ask(*form);
                } else if (!marked && handled()) {
                    marked = true;
                    WriteNative(Shared("returned"), "yes");
                }
            });
            form->MnuExit.Click();
            std::_Exit(kResumed);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(Shared("returned")));
    EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), Scrambled("10", "-1"));
}

std::function<bool()> ExitAgain(CookieMainForm& form) {
    form.MnuExit.Click();
    return [] { return true; };
}

std::function<bool()> CloseAgain(CookieMainForm& form) {
    form.Form.Unload();  // what the close box does
    return [] { return true; };
}

// The signal is handled at a later yield; handled once its handler returned.
std::function<bool()> SignalTheEnd(CookieMainForm& form) {
    auto returned = std::make_shared<bool>(false);
    platform::EndOnSignals([&form, returned] {
        form.Form.Unload();
        *returned = true;
    });
    std::raise(SIGTERM);
    return [returned] { return *returned; };
}

INSTANTIATE_TEST_SUITE_P(Requests, SecondRequestToEnd,
                         ::testing::Values(SecondRequest{"exit", ExitAgain},
                                           SecondRequest{"close_box", CloseAgain},
                                           SecondRequest{"signal", SignalTheEnd}),
                         test_support::ByName());

TEST_F(ShutdownTest, KillDuringAScrambledSaveLeavesTheOldFileWhole) {
    const std::string oldBytes = Scrambled("5", "0");
    WriteNative(Shared("CPrefs.txt"), oldBytes);
    Globals::Scrambled = true;
    Globals::CutPeriod = 10;
    EXPECT_EXIT(
        {
            ForgetOwnDrive();
            int ticks = 0;
            EventsDuringYield events([&ticks] {
                if (++ticks == 30) {
                    std::raise(SIGKILL);
                }
            });
            form->MnuExit.Click();
            std::_Exit(kResumed);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadNative(Shared("CPrefs.txt")), oldBytes);
}

}  // namespace
