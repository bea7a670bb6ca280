// The progress dialog: opening, updates that skip a repeated percentage, the
// Cancel request, closing, and what it keeps from one walk to the next.

#include <gtest/gtest.h>

#include <cmath>

#include "app/globals.h"
#include "discovery/discovery_fixture.h"
#include "discovery/pct_complete.h"
#include "platform/window.h"

namespace {

using testing_support::DiscoveryTest;

class PctCompleteTest : public DiscoveryTest {
  protected:
    PctComplete& dialog = PctComplete::Instance();
};

TEST_F(PctCompleteTest, StartsHiddenWithItsOwnCaptionAndNothingShown) {
    EXPECT_EQ(dialog.Form.Caption(), "Percent Complete");
    EXPECT_FALSE(dialog.Form.Visible());
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "");
    EXPECT_EQ(dialog.CancelButton.Caption(), "Cancel");
    EXPECT_EQ(dialog.LastPercent, 0);
}

TEST_F(PctCompleteTest, OpeningShowsTheCaptionAndZeroCentredAndClearsAnOldCancel) {
    Globals::CancelRequested = true;

    EXPECT_FALSE(dialog.ModUserPercent(0, 55, "Searching this drive"));

    EXPECT_TRUE(dialog.Form.Visible());
    EXPECT_EQ(dialog.Form.Caption(), "Searching this drive");
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "0%");
    EXPECT_FALSE(Globals::CancelRequested);
    // Centred by its outer size with the frame really drawn, not the estimate
    // made before it was shown (half a pixel may round either way).
    EXPECT_NEAR(dialog.Form.Left(), (platform::ScreenWidth() - dialog.Form.OuterWidth()) / 2.0, 1);
    EXPECT_NEAR(dialog.Form.Top(), (platform::ScreenHeight() - dialog.Form.OuterHeight()) / 2.0, 1);
}

TEST_F(PctCompleteTest, ARepeatedPercentageIsSkippedEvenWhenCancelWasPressed) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    EXPECT_FALSE(dialog.ModUserPercent(1, 12, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "12%");

    dialog.CancelButton.Click();
    dialog.CancelButton.Click();  // twice is as once
    EXPECT_FALSE(dialog.CancelButton.Enabled());
    dialog.ProgressLabel.SetCaption("untouched");
    EXPECT_FALSE(dialog.ModUserPercent(1, 12, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "untouched");

    EXPECT_TRUE(dialog.ModUserPercent(1, 25, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "25%");
    EXPECT_TRUE(dialog.ModUserPercent(1, 38, ""));  // stays requested until the next opening
    EXPECT_TRUE(dialog.Form.Visible());             // Cancel closes nothing
}

TEST_F(PctCompleteTest, ACancelClickWaitingWhenAnUpdateBeginsIsReportedByIt) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    hooks.Next([this] { dialog.CancelButton.Click(); });

    EXPECT_TRUE(dialog.ModUserPercent(1, 88, ""));
    EXPECT_FALSE(dialog.ModUserPercent(1, 88, ""));
    EXPECT_TRUE(dialog.ModUserPercent(1, 100, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "100%");
}

TEST_F(PctCompleteTest, ClosingHidesAndKeepsTheCancelAndTheLastPercentage) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.ModUserPercent(1, 100, "");
    dialog.CancelButton.Click();

    EXPECT_FALSE(dialog.ModUserPercent(2, 0, ""));
    EXPECT_FALSE(dialog.Form.Visible());
    EXPECT_TRUE(Globals::CancelRequested);
    EXPECT_EQ(dialog.LastPercent, 100);

    EXPECT_FALSE(dialog.ModUserPercent(2, 0, ""));  // already hidden: nothing happens
    EXPECT_FALSE(dialog.Form.Visible());
}

TEST_F(PctCompleteTest, OtherOperationsDoNothing) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.CancelButton.Click();
    for (std::int16_t operation : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{100}}) {
        EXPECT_FALSE(dialog.ModUserPercent(operation, 50, "other"));
    }
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "0%");
    EXPECT_EQ(dialog.Form.Caption(), "Searching this drive");
    EXPECT_TRUE(dialog.Form.Visible());
    EXPECT_EQ(dialog.LastPercent, 0);
}

// The first update of every walk is 0: it is shown (and looks at Cancel) only
// when the walk before ended on another percentage.
TEST_F(PctCompleteTest, TheLastPercentageCarriesOverToTheNextWalk) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.CancelButton.Click();
    EXPECT_FALSE(dialog.ModUserPercent(1, 0, ""));  // first walk: 0 equals the 0 it starts with
    dialog.ModUserPercent(2, 0, "");

    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.ModUserPercent(1, 100, "");
    dialog.ModUserPercent(2, 0, "");

    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.ProgressLabel.SetCaption("untouched");
    dialog.CancelButton.Click();
    EXPECT_TRUE(dialog.ModUserPercent(1, 0, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "0%");
}

// The close box does what Cancel does; the dialog stays until the walk closes
// it. Once pressed, Cancel is disabled until the next opening.
TEST_F(PctCompleteTest, TheCloseBoxCancelsAndCancelIsDisabledUntilTheNextOpening) {
    dialog.ModUserPercent(0, 0, "Searching this drive");
    dialog.ModUserPercent(1, 50, "");
    EXPECT_TRUE(dialog.CancelButton.Enabled());

    dialog.Form.Unload();

    EXPECT_TRUE(dialog.Form.Visible());
    EXPECT_TRUE(Globals::CancelRequested);
    EXPECT_FALSE(dialog.CancelButton.Enabled());
    EXPECT_TRUE(dialog.ModUserPercent(1, 75, ""));
    EXPECT_EQ(dialog.ProgressLabel.Caption(), "75%");
    EXPECT_EQ(&PctComplete::Instance(), &dialog);

    dialog.ModUserPercent(2, 0, "");
    dialog.ModUserPercent(0, 0, "Searching this drive");
    EXPECT_TRUE(dialog.CancelButton.Enabled());
    EXPECT_FALSE(Globals::CancelRequested);
}

TEST_F(PctCompleteTest, UpdatePercentShowsPlainNumbers) {
    struct Case {
        float value;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, "0%"}, Case{12, "12%"}, Case{100, "100%"}, Case{12.5f, "12.5%"}}) {
        dialog.UpdatePercent(c.value);
        EXPECT_EQ(dialog.ProgressLabel.Caption(), c.shown);
    }
}

}  // namespace
