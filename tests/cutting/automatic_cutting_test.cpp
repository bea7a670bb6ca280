// Automatic cutting: the start-up switch, the period prompt, and the minutes
// counted by CutTimer up to each silent pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/events_during_yield.h"
#include "support/case_name.h"
#include "support/main_form_fixture.h"
#include "undeletable_folder.h"

namespace {

using testing_support::kTitled;

const std::string kPrompt =
    "What period in minutes would you like between background cookie cutting?";
const std::string kPeriodTooLong =
    "The period between background cookie cutting is a whole number of minutes from 1 to 32767.";
// The fixture's path to the file that the program knows as c:\jar\cookies.txt, the entry added in
// the constructor; the two must name the same file.
const std::string kJar = "jar/cookies.txt";
const std::string kJarBytes =
    "# Netscape HTTP Cookie File\r\n.abc.com\tTRUE\t/\tFALSE\t0\tn\tv\r\n";

// Each test starts with one listed jar on disk and scheduling off. Whether a pass ran is read from
// the disk: a pass deletes the listed jar, so a missing file means that one has run since the jar
// was last planted.
class AutomaticCuttingTest : public testing_support::MainFormTest {
  protected:
    AutomaticCuttingTest() {
        EXPECT_TRUE(Globals::AppendCookieFile("c:\\jar\\cookies.txt"));
        PlantJar();
    }

    void PlantJar() { drive.Write(kJar, kJarBytes); }
    bool JarCut() { return !drive.Exists(kJar); }

    // Scheduling must be off when this is called, since the same menu item also switches it off.
    // The answer is queued before the click because the click itself shows the prompt. A period
    // that is accepted also runs a pass at once, so the jar is gone afterwards and must be planted
    // again before JarCut can tell of a later pass.
    void SwitchOn(const std::string& answer) {
        dialogs.ExpectInput(kPrompt, "Crumbsweep", "10", answer);
        form->MnuSchedule.Click();
    }
    void SwitchOff() { form->MnuSchedule.Click(); }

    // Ticks CutTimer as the toolkit does once a minute; true when a pass ran.
    bool MinutePassed() {
        // An earlier pass may have removed the jar; without a new one, JarCut would report a pass
        // for this minute that never ran.
        PlantJar();
        form->CutTimer.Tick();
        return JarCut();
    }
    // The minutes, counted from 1, after which a pass ran.
    std::vector<int> PassesIn(int minutes) {
        // Minutes are numbered afresh for each call, while the program's own count carries on from
        // earlier ticks.
        std::vector<int> passes;
        for (int minute = 1; minute <= minutes; ++minute) {
            if (MinutePassed()) {
                passes.push_back(minute);
            }
        }
        return passes;
    }

    void ExpectOn(std::int16_t period) {
        EXPECT_TRUE(form->MnuSchedule.Checked());
        EXPECT_EQ(Globals::CutPeriod, period);
        EXPECT_TRUE(form->CutTimer.Enabled());
        // The timer always runs at one minute (60000 ms), whatever the period; the period is
        // reached by counting ticks.
        EXPECT_EQ(form->CutTimer.Interval(), 60000);
    }
    void ExpectOff() {
        EXPECT_FALSE(form->MnuSchedule.Checked());
        // The period has to return to 0, because a stored period would be taken at the next click
        // without a prompt.
        EXPECT_EQ(Globals::CutPeriod, 0);
        EXPECT_FALSE(form->CutTimer.Enabled());
    }
};

// ---- the period prompt --------------------------------------------------------

struct PromptAnswer {
    const char* name;
    std::string answer;   // "" is also what a cancelled prompt gives
    std::int16_t period;  // 0: scheduling stays off
    // The answer is above 32767 once rounded: a message is shown and scheduling stays off.
    bool tooLong;
};

void PrintTo(const PromptAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class PeriodPrompt : public AutomaticCuttingTest,
                     public ::testing::WithParamInterface<PromptAnswer> {};

TEST_P(PeriodPrompt, AnswerGivesThePeriodOrLeavesSchedulingOff) {
    dialogs.ExpectInput(kPrompt, "Crumbsweep", "10", GetParam().answer);
    if (GetParam().tooLong) {
        dialogs.ExpectMessage(kPeriodTooLong, platform::Buttons::Ok, kTitled);
    }
    form->MnuSchedule.Click();
    if (GetParam().period > 0) {
        ExpectOn(GetParam().period);
        EXPECT_TRUE(JarCut()) << "one silent pass at once";
    } else {
        ExpectOff();
        EXPECT_FALSE(JarCut()) << "no pass";
    }
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0, which leaves
// scheduling off. The limit applies after rounding, so 32767.5 becomes 32768 and is too long.
// Blanks are skipped and reading stops at the first character that fits no number, so " 1 2 "
// gives 12 and "15 minutes" gives 15. Only answers that are too large bring the message; zero,
// negative and unreadable ones end silently, even -40000.
INSTANTIATE_TEST_SUITE_P(
    Answers, PeriodPrompt,
    ::testing::Values(PromptAnswer{"default_ten", "10", 10, false},
                      PromptAnswer{"two", "2", 2, false},
                      PromptAnswer{"two_and_a_half_to_even", "2.5", 2, false},
                      PromptAnswer{"three_and_a_half_to_even", "3.5", 4, false},
                      PromptAnswer{"half_goes_to_zero", "0.5", 0, false},
                      PromptAnswer{"point_six_rounds_up", "0.6", 1, false},
                      PromptAnswer{"no_digit_before_the_point", ".6", 0, false},
                      PromptAnswer{"cancelled_or_empty", "", 0, false},
                      PromptAnswer{"words", "abc", 0, false},
                      PromptAnswer{"negative", "-3", 0, false}, PromptAnswer{"zero", "0", 0, false},
                      PromptAnswer{"rounds_to_zero", "0.4", 0, false},
                      PromptAnswer{"number_then_words", "15 minutes", 15, false},
                      PromptAnswer{"blanks_inside", " 1 2 ", 12, false},
                      PromptAnswer{"largest", "32767", 32767, false},
                      PromptAnswer{"rounds_above_the_largest", "32767.5", 0, true},
                      PromptAnswer{"above_the_largest", "40000", 0, true},
                      PromptAnswer{"endless_digits", std::string(400, '9'), 0, true},
                      PromptAnswer{"below_the_smallest", "-40000", 0, false}),
    test_support::ByName());

TEST_F(AutomaticCuttingTest, ChosenAgainSwitchesOffWithoutAPromptOrAPass) {
    SwitchOn("10");
    // Switching on has already cut the first jar, so a new one is needed to show that switching
    // off cuts nothing.
    PlantJar();
    SwitchOff();
    ExpectOff();
    EXPECT_FALSE(JarCut());
}

TEST_F(AutomaticCuttingTest, StoredPeriodSwitchesOnWithoutAPrompt) {
    Globals::CutPeriod = 5;
    form->MnuSchedule_Click();
    ExpectOn(5);
    EXPECT_TRUE(JarCut());
    // The pass made on switching on does not count as a minute: the fifth tick brings the next
    // one, and the count then starts again.
    EXPECT_EQ(PassesIn(10), (std::vector<int>{5, 10}));
}

TEST_F(AutomaticCuttingTest, NegativeStoredPeriodLeavesSchedulingOffSilently) {
    // No prompt is queued: a negative period is not asked about, and it ends as 0.
    Globals::CutPeriod = -7;
    form->MnuSchedule_Click();
    ExpectOff();
    EXPECT_FALSE(JarCut());
}

// ---- the minutes --------------------------------------------------------------

TEST_F(AutomaticCuttingTest, PeriodOfOneCutsEveryMinute) {
    SwitchOn("1");
    EXPECT_EQ(PassesIn(3), (std::vector<int>{1, 2, 3}));
}

TEST_F(AutomaticCuttingTest, SwitchingOffKeepsTheMinutesCounted) {
    SwitchOn("10");
    EXPECT_EQ(PassesIn(3), std::vector<int>{});
    SwitchOff();
    SwitchOn("5");
    // Three minutes were counted under the period of ten and neither the switch nor its immediate
    // pass clears them. Two more reach five, then the count restarts and passes follow at 7 and
    // 12.
    EXPECT_EQ(PassesIn(12), (std::vector<int>{2, 7, 12}));
}

TEST_F(AutomaticCuttingTest, PeriodShorterThanTheCountReachedCutsAtTheNextTick) {
    SwitchOn("10");
    EXPECT_EQ(PassesIn(7), std::vector<int>{});
    SwitchOff();
    SwitchOn("3");
    // Seven minutes are already counted, so the next tick makes eight, which is past three, and a
    // pass runs. A test for equality alone would miss it. The count then restarts, and three more
    // ticks lead to minute 4.
    EXPECT_EQ(PassesIn(4), (std::vector<int>{1, 4}));
}

TEST_F(AutomaticCuttingTest, NoTickWhileSchedulingIsOff) {
    SwitchOn("1");
    SwitchOff();
    // With a period of one, a single counted tick would be enough to cut the jar.
    EXPECT_FALSE(MinutePassed());
}

// A pass that fails says nothing; scheduling stays on and the next pass runs.
TEST_F(AutomaticCuttingTest, FailingScheduledPassShowsNoBox) {
    drive.Write("windows/cookies/held.txt", "held open\r\n");
    cutting_tests::UndeletableFolder held(drive.Root().parent_path(),
                                          drive.Native("windows/cookies"));
    // If the folder can still be deleted from, no pass would fail and the test would show nothing.
    if (!held.Ready()) {
        GTEST_SKIP() << held.Why();
    }
    SwitchOn("1");
    ExpectOn(1);
    // The period is one, so this tick is due. No message is queued for it or for the pass made on
    // switching on, both of which meet the held folder.
    form->CutTimer.Tick();
    ExpectOn(1);
    EXPECT_TRUE(drive.Exists("windows/cookies/held.txt"));
}

// A minute that passes while a drive walk yields runs its whole pass there;
// the walk then goes on to its end.
TEST_F(AutomaticCuttingTest, PassDueDuringAWalkRunsInsideItAndTheWalkGoesOn) {
    drive.Write("users/ann/found/cookies.txt", "x\r\n");
    SwitchOn("1");
    PlantJar();
    bool walking = false;
    bool jarCutDuringTheWalk = false;
    store_testing::EventsDuringYield events([&] {
        // Ticks are held back until the walk starts and stop once the jar is cut. With a period of
        // one each further tick would run a pass, and one that came after the walk had listed the
        // second file would delete it.
        if (walking && !jarCutDuringTheWalk) {
            form->CutTimer.Tick();
            jarCutDuringTheWalk = JarCut();
        }
    });
    walking = true;
    form->OKButton.Click();
    walking = false;
    EXPECT_TRUE(jarCutDuringTheWalk);
    // Cutting removes the file but keeps its entry, so the jar still holds slot 0 and the file
    // found by the walk takes slot 1.
    ASSERT_EQ(Globals::CookieFileCount, 2);
    EXPECT_EQ(Globals::CookieFiles[1], "c:\\users\\ann\\found\\cookies.txt");
    EXPECT_TRUE(drive.Exists("users/ann/found/cookies.txt")) << "found after that pass";
}

// ---- cutting at start-up --------------------------------------------------------

TEST_F(AutomaticCuttingTest, AutoCutFollowsItsCheckMarkAndCutsNothingNow) {
    form->MnuAutoCut.Click();
    EXPECT_TRUE(form->MnuAutoCut.Checked());
    EXPECT_TRUE(Globals::AutoCut);
    form->MnuAutoCut.Click();
    EXPECT_FALSE(form->MnuAutoCut.Checked());
    EXPECT_FALSE(Globals::AutoCut);
    // The jar planted by the constructor is still there, so neither click started a cut.
    EXPECT_FALSE(JarCut());
}

}  // namespace
