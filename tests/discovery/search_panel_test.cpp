// The search panel and "Search Drives Now": opening, changing the drive, the
// closing questions, and what the search command does once the panel closes.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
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

// Plays the user against the real form: clicks go to its controls, while the expected questions
// and messages, with their answers, are queued in advance in the order they will appear. Some
// tests open the panel directly with ShowSearchPanel; the others click MnuSearch, which does not
// return until the panel has closed. Those must queue the user's clicks as event hooks before that
// click, and can check the resulting list, the stored copy and the files on the drive only after
// it.
class SearchPanelTest : public DiscoveryTest {
  protected:
    // Runs the user's part of a search command once its panel is open and the
    // command waits: the form is shown by the command just before it waits.
    void OnceThePanelWaits(std::function<void()> user) {
        // Both conditions are needed: the panel can be open before the form is visible, and a
        // click then would come before the command waits. The hook runs once, so a second round of
        // clicks needs a second call.
        hooks.When([this] { return form->Form.Visible() && PanelOpen(); }, std::move(user));
    }
};

TEST_F(SearchPanelTest, OpeningShowsThePanelAtTheRootOfTheSelectedDrive) {
    // Leftovers from earlier use of the form; the caption "Done" must be replaced by "Cancel" on
    // opening, while the hint label must be left alone.
    form->DunmoralPicture.SetVisible(true);
    form->CancelButton.SetCaption("Done");
    form->NewUserLabel.SetVisible(true);

    Globals::ShowSearchPanel();

    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(form->CancelButton.Caption(), "Cancel");
    EXPECT_EQ(form->FindDir.Path(), R"(c:\)");
    EXPECT_EQ(form->FindFile.Path(), R"(c:\)");
    EXPECT_TRUE(form->NewUserLabel.Visible());  // the first-run hint keeps its own state
}

TEST_F(SearchPanelTest, OpensAllTheSameWhenTheSelectedDriveIsNotReady) {
    drive.AddDrive('d', false);
    form->FindDrive.Refresh();
    // Queued before the selection because SelectDrive itself raises the message; only one is
    // queued, as opening the panel should add none.
    dialogs.ExpectMessage("That drive isn't available.");
    form->FindDrive.SelectDrive(1);

    Globals::ShowSearchPanel();

    EXPECT_TRUE(PanelOpen());
}

TEST_F(SearchPanelTest, SelectingADriveThatIsNotReadySaysSoEachTime) {
    drive.AddDrive('d', false);
    form->FindDrive.Refresh();
    Globals::ShowSearchPanel();
    // Both are switched on first so that the selection can be seen to switch them off.
    form->NewUserTimer.SetEnabled(true);
    form->NewUserLabel.SetVisible(true);
    dialogs.ExpectMessage("That drive isn't available.");
    dialogs.ExpectMessage("That drive isn't available.");

    form->FindDrive.SelectDrive(1);
    EXPECT_FALSE(form->NewUserTimer.Enabled());
    EXPECT_FALSE(form->NewUserLabel.Visible());
    EXPECT_EQ(form->FindDrive.SelectedIndex(), 1u);  // the drive list keeps the user's choice
    // Going back to drive 0 in between makes the second choice of drive 1 a real change, hence two
    // messages; the last step returns to c: for the path check.
    form->FindDrive.SelectDrive(0);
    form->FindDrive.SelectDrive(1);
    form->FindDrive.SelectDrive(0);

    EXPECT_EQ(form->FindDir.Path(), R"(c:\)");
    EXPECT_TRUE(dialogs.AllShown());
}

struct ClosingCase {
    const char* name;
    int known;
    std::string question;
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.name;
}

// SearchPanelTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class ClosingQuestionTest : public SearchPanelTest,
                            public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingQuestionTest, NoLeavesThePanelOpenAsItWas) {
    for (int i = 0; i < GetParam().known; ++i) {
        Know({R"(c:\known\)" + std::to_string(i) + ".txt"});
    }
    Globals::ShowSearchPanel();
    // Opening the panel sets this caption to "Cancel", so finding "Done" afterwards shows that No
    // did not open it afresh.
    form->CancelButton.SetCaption("Done");
    // Its Yes ends the search: Return must not give it.
    dialogs.ExpectQuestion(GetParam().question, Answer::No).WithDefault(Answer::No);

    form->CancelButton.Click();

    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(form->CancelButton.Caption(), "Done");
}

TEST_P(ClosingQuestionTest, YesClosesThePanelAndShowsTheBanner) {
    for (int i = 0; i < GetParam().known; ++i) {
        Know({R"(c:\known\)" + std::to_string(i) + ".txt"});
    }
    Globals::ShowSearchPanel();
    // Collects the controls in the order they are hidden, so the comparison below fails on a wrong
    // order as well as on a missing or repeated one.
    std::vector<std::string> hidden;
    form->Label1.AddVisibilityListener([&](bool v) {
        if (!v)
            hidden.push_back("Label1");
    });
    form->FindDrive.AddVisibilityListener([&](bool v) {
        if (!v)
            hidden.push_back("FindDrive");
    });
    form->OKButton.AddVisibilityListener([&](bool v) {
        if (!v)
            hidden.push_back("OKButton");
    });
    form->CancelButton.AddVisibilityListener([&](bool v) {
        if (!v)
            hidden.push_back("CancelButton");
    });
    form->WelcomeFrame.AddVisibilityListener([&](bool v) {
        if (!v)
            hidden.push_back("WelcomeFrame");
    });
    dialogs.ExpectQuestion(GetParam().question, Answer::Yes);

    form->CancelButton.Click();

    EXPECT_TRUE(PanelClosed());
    EXPECT_EQ(hidden, (std::vector<std::string>{"Label1", "FindDrive", "OKButton", "CancelButton",
                                                "WelcomeFrame"}));
}

// Zero has a question of its own; one and three share the other wording, which has no singular:
// one known file gives "1 cookie file(s)".
INSTANTIATE_TEST_SUITE_P(Questions, ClosingQuestionTest,
                         ::testing::Values(ClosingCase{"nothing found", 0, kNothingFoundYet},
                                           ClosingCase{"three found", 3, FoundSoFar(3)},
                                           ClosingCase{"one found", 1, FoundSoFar(1)}),
                         test_support::ByPrintedLabel());

TEST_F(SearchPanelTest, SearchingWithAKnownListAnsweredNoChangesNothing) {
    Know({R"(c:\known\cookies.txt)"});
    dialogs.ExpectQuestion(kSearchAgain, Answer::No).WithDefault(Answer::Yes);

    form->MnuSearch.Click();

    EXPECT_FALSE(form->CancelButton.Visible());
    EXPECT_FALSE(form->WelcomeFrame.Visible());
    EXPECT_EQ(Known(), std::vector<std::string>{R"(c:\known\cookies.txt)"});
    // Nothing is saved either when the search is declined.
    EXPECT_FALSE(drive.Exists("work/Paths.txt"));
}

TEST_F(SearchPanelTest, SearchingWithAnEmptyListAsksNothingAndKeepsRepeats) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    // Each OK click walks the drive and appends what it finds, so one file on it gives two
    // entries. Repeats are dropped only when the list held something before the command, so both
    // stay.
    OnceThePanelWaits([this] {
        form->OKButton.Click();
        form->OKButton.Click();
        form->CancelButton.Click();
    });
    dialogs.ExpectQuestion(FoundSoFar(2), Answer::Yes);
    dialogs.ExpectMessage(kCut);  // the list grew: a cut pass with messages

    form->MnuSearch.Click();

    EXPECT_TRUE(PanelClosed());
    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\a\cookies.txt)", R"(d:\a\cookies.txt)"}));
    EXPECT_EQ(Stored(), Known());
    EXPECT_FALSE(fs::exists(OnD("a/cookies.txt")));
}

TEST_F(SearchPanelTest, SearchingAgainRemovesThePathsFoundTwice) {
    UseEmptyDriveD();
    Put("p/cookies.txt");
    Put("q/cookies.txt");
    Put("r/cookies.txt");
    // The first path differs from the file on the drive only in letter case: it must count as the
    // same path and keep this spelling.
    Know({R"(d:\P\COOKIES.TXT)", R"(d:\q\cookies.txt)"});
    OnceThePanelWaits([this] {
        form->OKButton.Click();
        form->CancelButton.Click();
    });
    dialogs.ExpectQuestion(kSearchAgain, Answer::Yes);
    // The question comes before repeats are removed, so it counts the 2 known and the 3 found.
    // Removal then leaves 3.
    dialogs.ExpectQuestion(FoundSoFar(5), Answer::Yes);
    dialogs.ExpectMessage(kCut);  // 3 is more than the 2 known before

    form->MnuSearch.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\P\COOKIES.TXT)", R"(d:\q\cookies.txt)",
                                                 R"(d:\r\cookies.txt)"}));
    EXPECT_EQ(Stored(), Known());
    EXPECT_FALSE(fs::exists(OnD("r/cookies.txt")));
}

TEST_F(SearchPanelTest, SearchingAgainThatFindsNothingNewRunsNoCutPass) {
    UseEmptyDriveD();
    Put("p/cookies.txt");
    Put("q/cookies.txt");
    Know({R"(d:\p\cookies.txt)", R"(d:\q\cookies.txt)"});
    OnceThePanelWaits([this] {
        form->OKButton.Click();
        form->OKButton.Click();
        form->CancelButton.Click();
    });
    dialogs.ExpectQuestion(kSearchAgain, Answer::Yes);
    // 2 known plus two walks of 2 make 6; removal brings the list back to 2, no more than before,
    // so no cut message is queued.
    dialogs.ExpectQuestion(FoundSoFar(6), Answer::Yes);

    form->MnuSearch.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\p\cookies.txt)", R"(d:\q\cookies.txt)"}));
    EXPECT_EQ(Stored(), Known());
    EXPECT_TRUE(fs::exists(OnD("p/cookies.txt")));  // no cut pass ran
}

TEST_F(SearchPanelTest, ClosingWithoutAWalkStillRemovesTheRepeatsTheListHeld) {
    const std::vector<std::string> five{"c:\\1", "c:\\2", "c:\\3", "c:\\2", "c:\\1"};
    Know(five);
    // This click is answered No, which leaves the command waiting; the hook is then spent, so
    // another one is queued below to press Cancel again.
    OnceThePanelWaits([this] { form->CancelButton.Click(); });
    dialogs.ExpectQuestion(kSearchAgain, Answer::Yes);
    dialogs.ExpectQuestion(FoundSoFar(5), Answer::No);
    dialogs.ExpectQuestion(FoundSoFar(5), Answer::Yes);
    OnceThePanelWaits([this] { form->CancelButton.Click(); });  // after the No, once more

    form->MnuSearch.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{"c:\\1", "c:\\2", "c:\\3"}));
    EXPECT_EQ(Stored(), Known());
}

// A second search command chosen while the panel is open runs inside the
// first; it finishes first, each measured against its own count before.
TEST_F(SearchPanelTest, ASearchCommandInsideAnotherFinishesFirst) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    std::vector<std::string> afterInner;
    OnceThePanelWaits([&] {
        form->OKButton.Click();        // d:\a\cookies.txt
        // OnceThePanelWaits would not do here: the outer panel is still open, so its condition
        // would hold before the inner command had opened its own.
        OnceAFreshPanelWaits([this] {  // inside the inner command's wait
            Put("b/cookies.txt");
            form->OKButton.Click();  // d:\a\cookies.txt, d:\b\cookies.txt
            form->CancelButton.Click();
        });
        form->MnuSearch.Click();
        // Runs once the inner command has returned and before the outer one goes on, so it holds
        // the inner result alone.
        afterInner = Known();
    });
    // Asked by the inner command only, since the outer one started with an empty list. The closing
    // question also comes once: 1 path from the first walk and 2 from the second make 3, and that
    // Yes closes the panel for both commands.
    dialogs.ExpectQuestion(kSearchAgain, Answer::Yes);
    dialogs.ExpectQuestion(FoundSoFar(3), Answer::Yes);
    dialogs.ExpectMessage(kCut);           // the inner command: 2 is more than its 1
    dialogs.ExpectMessage(kNothingToCut);  // the outer one: 2 is more than its 0

    form->MnuSearch.Click();

    const std::vector<std::string> once{R"(d:\a\cookies.txt)", R"(d:\b\cookies.txt)"};
    EXPECT_EQ(afterInner, once);
    EXPECT_EQ(Known(), once);
    EXPECT_TRUE(PanelClosed());
}

}  // namespace
