// The drive walk: what "Search Selected Drive" records, in which order, how
// far down it goes, its progress steps and Cancel, and what it passes over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/testing_hooks.h"
#include "discovery/discovery_fixture.h"
#include "discovery/permission_override.h"
#include "discovery/walk_percent.h"
#include "platform/cursors.h"
#include "platform/testing_hooks.h"
#include "support/case_name.h"
#include "support/cookie_stores.h"
#include "support/read_ahead_setting.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DiscoveryTest;
using testing_support::ReadAheadSetting;

using DriveWalkTest = DiscoveryTest;

// The root's path "d:\" ends in a backslash and "d:\windows" does not, so one more backslash
// before the file name shows up doubled for the root alone. The expected strings fix that form,
// since the recorded paths are compared as text. readme.txt fits neither pattern and stays out.
TEST_F(DriveWalkTest, RecordsRootFilesWithADoubledBackslashAndOthersWithOne) {
    UseEmptyDriveD();
    Put("cookies.txt");
    Put("windows/cookies.txt");
    Put("windows/readme.txt");

    form->OKButton.Click();

    EXPECT_EQ(Known(),
              (std::vector<std::string>{R"(d:\\cookies.txt)", R"(d:\windows\cookies.txt)"}));
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "Cookie(s) found.");
}

TEST_F(DriveWalkTest, MatchesBothPatternsInAnyLetterCaseAndOrdinaryFilesOnly) {
    UseEmptyDriveD();
    // The pattern must cover the whole name: a suffix, a prefix, a leading dot or the wrong
    // extension each rule a file out. "emcook.dat" does count, because the star in "emcook*.dat"
    // may stand for nothing.
    for (const char* name : {"COOKIES.TXT", "EmCook01.dat", "emcook.dat", "cookies.txt.bak",
                             "xcookies.txt", "emcook01.txt", ".cookies.txt"}) {
        Put(std::string("a/") + name);
    }
    Folder("a/cookies.txt");  // a folder, walked but not recorded
    Put("a/cookies.txt/emcook9.dat");
    Put("b/real/cookies.txt");
    // The link's own name matches, but only its target, met under b/real, may be recorded;
    // otherwise one file would be listed twice.
    fs::create_symlink("real/cookies.txt", OnD("b/cookies.txt"));
    // A fifo with a matching name shows that the walk looks at the kind of entry and not just at
    // the name.
    ASSERT_EQ(mkfifo(OnD("b/emcook2.dat").c_str(), 0600), 0);

    form->OKButton.Click();

    // Order ignores letter case. "emcook.dat" precedes "EmCook01.dat" because a dot sorts before a
    // digit, and the file inside the folder "a/cookies.txt" follows all files that lie directly in
    // "a".
    EXPECT_EQ(Known(), (std::vector<std::string>{
                           R"(d:\a\COOKIES.TXT)", R"(d:\a\emcook.dat)", R"(d:\a\EmCook01.dat)",
                           R"(d:\a\cookies.txt\emcook9.dat)", R"(d:\b\real\cookies.txt)"}));
}

TEST_F(DriveWalkTest, RecordsAFoldersFilesBeforeItsSubfoldersInListingOrder) {
    UseEmptyDriveD();
    Put("B/cookies.txt");
    Put("a/z/cookies.txt");
    Put("a/Y/deeper/cookies.txt");
    Put("a/Y/cookies.txt");
    Put("a/emcook2.dat");
    Put("a/EMCOOK1.DAT");
    Put("a/cookies.txt");
    Put(".mozilla/cookies.txt");  // hidden folders are walked: cookie jars live there
    // The recorder must be hooked up before the click, as the whole walk happens inside it. The
    // returned reference is to the fixture's own vector, which goes on filling while the walk
    // runs.
    const std::vector<std::string>& entered = RecordEnteredFolders();

    form->OKButton.Click();

    EXPECT_EQ(Known(),
              (std::vector<std::string>{R"(d:\.mozilla\cookies.txt)", R"(d:\a\cookies.txt)",
                                        R"(d:\a\EMCOOK1.DAT)", R"(d:\a\emcook2.dat)",
                                        R"(d:\a\Y\cookies.txt)", R"(d:\a\Y\deeper\cookies.txt)",
                                        R"(d:\a\z\cookies.txt)", R"(d:\B\cookies.txt)"}));
    // No parent appears a second time after its subfolders: "d:\a\z" follows "d:\a\Y\deeper"
    // directly. The recorder would note a return to "d:\a", so the walk must not yield while it
    // stands there again.
    EXPECT_EQ(entered, (std::vector<std::string>{R"(d:\)", R"(d:\.mozilla)", R"(d:\a)", R"(d:\a\Y)",
                                                 R"(d:\a\Y\deeper)", R"(d:\a\z)", R"(d:\B)"}));
}

TEST_F(DriveWalkTest, GoesEightLevelsDownAndNeverEntersTheNinth) {
    UseEmptyDriveD();
    // Counting "a" as the first level, "h" is the eighth and "i" the ninth. One file lies on each
    // side of the limit, and "j" gives the ninth level a subfolder as well.
    Put("a/b/c/d/e/f/g/h/cookies.txt");
    Put("a/b/c/d/e/f/g/h/i/cookies.txt");
    Folder("a/b/c/d/e/f/g/h/i/j");
    const std::vector<std::string>& entered = RecordEnteredFolders();

    form->OKButton.Click();

    EXPECT_EQ(Known(), std::vector<std::string>{R"(d:\a\b\c\d\e\f\g\h\cookies.txt)"});
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.back(), R"(d:\a\b\c\d\e\f\g\h)");
    // The last folder alone would not prove the limit, as the walk could have gone into "i" and
    // come back, so the whole record is searched.
    for (const std::string& folder : entered) {
        EXPECT_EQ(folder.find(R"(\h\i)"), std::string::npos) << folder;
    }
}

TEST_F(DriveWalkTest, RecordsTheSameFilesAgainWhenTheDriveIsSearchedTwice) {
    UseEmptyDriveD();
    Put("a/cookies.txt");

    form->OKButton.Click();
    // The second search appends to the list without looking for the path in it, so a repeated
    // search uses up further places in the list.
    form->OKButton.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\a\cookies.txt)", R"(d:\a\cookies.txt)"}));
}

TEST_F(DriveWalkTest, DisablesTheSearchControlsWhileItRunsAndEnablesThemAfter) {
    UseEmptyDriveD();
    Folder("a");
    // Both are switched on first, or the checks at the end that the walk switched them off would
    // pass without it doing anything.
    form->NewUserTimer.SetEnabled(true);
    form->NewUserLabel.SetVisible(true);
    std::vector<bool> enabledDuringWalk;
    // The states have to be taken at a yield inside the walk. Once Click returns, the controls are
    // enabled again and the disabled phase can no longer be seen.
    hooks.When([this] { return form->FindDir.Path() == R"(d:\a)"; },
               [&] {
                   enabledDuringWalk = {form->OKButton.Enabled(), form->CancelButton.Enabled(),
                                        form->FindDrive.Enabled(), form->MnuSearch.Enabled(),
                                        form->MnuCut.Enabled()};
               });

    form->OKButton.Click();

    // The length is compared too, so the test also fails if the hook never ran and the vector
    // stayed empty.
    EXPECT_EQ(enabledDuringWalk, std::vector<bool>(5, false));
    for (bool enabled :
         {form->OKButton.Enabled(), form->CancelButton.Enabled(), form->FindDrive.Enabled(),
          form->MnuSearch.Enabled(), form->MnuCut.Enabled()}) {
        EXPECT_TRUE(enabled);
    }
    // Unlike the five controls, the timer and its label are not put back: they stay off after the
    // search.
    EXPECT_FALSE(form->NewUserTimer.Enabled());
    EXPECT_FALSE(form->NewUserLabel.Visible());
    EXPECT_FALSE(PctComplete::Instance().Form.Visible());
}

TEST_F(DriveWalkTest, SetsDoneWhenTheWholeListHoldsPaths) {
    UseEmptyDriveD();
    form->OKButton.Click();  // nothing found, nothing known
    EXPECT_EQ(form->CancelButton.Caption(), "Cancel");
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "");

    // With one path known beforehand, a search that finds nothing still ends in "Done". The button
    // and the label go by what the list holds, not by what this search added.
    Know({R"(c:\known\cookies.txt)"});
    form->OKButton.Click();  // nothing found, but the list holds a path
    EXPECT_EQ(form->CancelButton.Caption(), "Done");
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "Cookie(s) found.");
}

TEST_F(DriveWalkTest, ADriveThatIsNotReadyFailsAtTheStartAndChangesNothing) {
    drive.AddDrive('d', false);
    form->FindDrive.Refresh();
    // The known path matters here: a search that had got as far as its end would have set "Done"
    // because of it, so "Cancel" below proves that the search stopped at the start.
    Know({R"(c:\known\cookies.txt)"});
    form->CookieNumberLabel.SetCaption("as before");
    // Two messages are due at different moments. This one belongs to the selection of the drive,
    // the next one to the click on the search button, and each is announced before the step that
    // brings it up.
    dialogs.ExpectMessage("That drive isn't available.");
    form->FindDrive.SelectDrive(1);
    dialogs.ExpectMessage(
        "Please select a valid drive to search, this should be the drive where your browser is "
        "installed.");

    form->OKButton.Click();

    EXPECT_EQ(Known(), std::vector<std::string>{R"(c:\known\cookies.txt)"});
    EXPECT_EQ(form->CancelButton.Caption(), "Cancel");
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "as before");
    EXPECT_FALSE(PctComplete::Instance().Form.Visible());
    // A search that fails at the start must not leave the panel locked.
    for (bool enabled :
         {form->OKButton.Enabled(), form->CancelButton.Enabled(), form->FindDrive.Enabled(),
          form->MnuSearch.Enabled(), form->MnuCut.Enabled()}) {
        EXPECT_TRUE(enabled);
    }
}

TEST_F(DriveWalkTest, PassesOverAFolderItCannotEnterAndWalksOn) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    Put("b/cookies.txt");
    Put("b/sub/cookies.txt");
    Put("c/cookies.txt");
    // With no permission bits left, the folder can still be seen in the listing of the root but
    // can be neither listed nor entered.
    fs::permissions(OnD("b"), fs::perms::none);
    // Root may read a folder whatever its bits say, which would make the case meaningless. The
    // object is there to lift that privilege for the rest of the test.
    testing_support::WithoutPermissionOverride closedToUs;
    std::error_code closed;
    // Being able to look at "b/sub" means that "b" is open in spite of its bits. The case is then
    // skipped, because the walk would rightly record the files in it.
    if (!closedToUs.Active() || fs::is_directory(OnD("b/sub"), closed)) {
        GTEST_SKIP() << "this process reads folders regardless of their permissions";
    }
    const std::vector<std::string>& shown = RecordShownPercentages();

    form->OKButton.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\a\cookies.txt)", R"(d:\c\cookies.txt)"}));
    // The folder passed over has no progress step either.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "100%"}));
}

TEST_F(DriveWalkTest, NeverFollowsASymbolicLink) {
    UseEmptyDriveD();
    Put("cookies.txt");
    Put("a/cookies.txt");
    // Followed, "up" and "self" would lead the walk round in circles, and "again" would list the
    // file in "a" under a second path.
    fs::create_directory_symlink("..", OnD("a/up"));
    fs::create_directory_symlink(".", OnD("a/self"));
    fs::create_directory_symlink(OnD("a"), OnD("again"));
    const std::vector<std::string>& entered = RecordEnteredFolders();

    form->OKButton.Click();

    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\\cookies.txt)", R"(d:\a\cookies.txt)"}));
    // The record of folders is checked as well as the files, since a link could be entered without
    // a file being recorded from it.
    EXPECT_EQ(entered, (std::vector<std::string>{R"(d:\)", R"(d:\a)"}));
}

TEST_F(DriveWalkTest, GoesIntoTheOneTopLevelFolderOfARootThatHasOnlyOne) {
    UseEmptyDriveD();
    Put("only/below/cookies.txt");
    const std::vector<std::string>& shown = RecordShownPercentages();

    form->OKButton.Click();

    EXPECT_EQ(Known(), std::vector<std::string>{R"(d:\only\below\cookies.txt)"});
    // A single top-level folder is step 0 of 1, which gives 0%. The dialog closes without having
    // shown 100%, even though the walk was complete.
    EXPECT_EQ(shown, std::vector<std::string>{"0%"});
}

TEST_F(DriveWalkTest, AFullListStopsStoringTheWalkFinishesAndSaysSoOnce) {
    UseEmptyDriveD();
    // Entries 0 to 98 are filled, which leaves places 99 and 100. The files in "a" and "b" take
    // them, and those in "c" and "d" find the list full.
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(Globals::AppendCookieFile(R"(c:\known\)" + std::to_string(i) + ".txt"));
    }
    Put("a/cookies.txt");
    Put("b/cookies.txt");
    Put("c/cookies.txt");
    Put("d/cookies.txt");
    const std::vector<std::string>& entered = RecordEnteredFolders();
    // Two files are turned away but one message is expected, so the walk has to remember the
    // overflow and must not report it file by file.
    dialogs.ExpectMessage(
        "The list of cookie files is full: it holds 101 files, and the further cookie files this "
        "search found have not been added.");

    form->OKButton.Click();

    EXPECT_EQ(Globals::CookieFileCount, 101);
    EXPECT_EQ(Globals::CookieFiles[99], R"(d:\a\cookies.txt)");
    EXPECT_EQ(Globals::CookieFiles[100], R"(d:\b\cookies.txt)");
    // A full list does not end the walk: it goes on to the last folder although nothing more can
    // be stored.
    EXPECT_EQ(entered.back(), R"(d:\d)");
    EXPECT_EQ(form->CancelButton.Caption(), "Done");
}

TEST_F(DriveWalkTest, ReachesEveryOneOfFourHundredTopLevelFolders) {
    UseEmptyDriveD();
    char name[16];
    for (int i = 0; i < 400; ++i) {
        // Three digits make the text order equal to the number order, so "t399" really is the last
        // folder visited and the expected paths stand in sequence.
        std::snprintf(name, sizeof name, "t%03d", i);
        Folder(name);
    }
    Put("t000/cookies.txt");
    Put("t250/x/cookies.txt");
    Put("t399/cookies.txt");
    const std::vector<std::string>& entered = RecordEnteredFolders();
    const std::vector<std::string>& shown = RecordShownPercentages();

    form->OKButton.Click();

    EXPECT_EQ(Known(),
              (std::vector<std::string>{R"(d:\t000\cookies.txt)", R"(d:\t250\x\cookies.txt)",
                                        R"(d:\t399\cookies.txt)"}));
    EXPECT_EQ(entered.size(), 1 + 400 + 1);  // the root, each top-level folder, t250\x
    // The last folder has index 399 of 400, and 399 / 399 gives exactly 100%.
    EXPECT_EQ(shown.back(), "100%");
}

// One progress step per top-level folder, rounded half to even.
struct ProgressCase {
    const char* name;
    int topLevelFolders;
    std::vector<std::string> shown;
};

// GoogleTest finds this overload through the type of its argument. Without it, a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the discovery fixture, so a case can use the same drive and hooks as the
// plain tests.
class DriveWalkProgressTest : public DiscoveryTest,
                              public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(DriveWalkProgressTest, ShowsOneStepPerTopLevelFolder) {
    UseEmptyDriveD();
    for (int i = 0; i < GetParam().topLevelFolders; ++i) {
        // The subfolder "below" gives the walk something deeper to enter, which must not add a
        // step of its own.
        Folder("t" + std::to_string(i) + "/below");
    }
    const std::vector<std::string>& shown = RecordShownPercentages();

    form->OKButton.Click();

    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Percentages, DriveWalkProgressTest,
                         ::testing::Values(ProgressCase{"nine folders",
                                                        9,
                                                        {"0%", "12%", "25%", "38%", "50%", "62%",
                                                         "75%", "88%", "100%"}},
                                           ProgressCase{"two folders", 2, {"0%", "100%"}},
                                           ProgressCase{"no folder", 0, {"0%"}}),
                         test_support::ByPrintedLabel());

TEST(WalkPercent, RoundsHalfToEven) {
    struct Case {
        std::size_t index, count;
        int percent;
    };
    // The percentage is index / (count - 1), so the last index gives 100. A count of 1 would
    // divide by zero and must give 0 instead. Index 1 of 201 is exactly 0.5 and goes to 0, index 3
    // is 1.5 and goes to 2, index 5 is 2.5 and goes to 2 as well. Index 1 of 202 is just under a
    // half.
    for (const Case& c : std::vector<Case>{{0, 9, 0},
                                           {1, 9, 12},
                                           {3, 9, 38},
                                           {5, 9, 62},
                                           {7, 9, 88},
                                           {8, 9, 100},
                                           {1, 2, 100},
                                           {0, 1, 0},
                                           {1, 202, 0},
                                           {2, 202, 1},
                                           {399, 400, 100},
                                           {1, 201, 0},
                                           {3, 201, 2},
                                           {5, 201, 2}}) {
        EXPECT_EQ(WalkPercent(c.index, c.count), c.percent) << c.index << " of " << c.count;
    }
}

// Cancel is looked at at every yield after entering a folder: the walk records
// nothing more and ends, keeping what it recorded before.
struct CancelCase {
    const char* name;
    const char* pressedIn;  // Cancel is pressed at the yield after entering this folder
    std::vector<std::string> found;
};

void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.name;
}

class DriveWalkCancelTest : public DiscoveryTest,
                            public ::testing::WithParamInterface<CancelCase> {};

// A folder's own files are recorded after the yield that follows entering it. That is why a press
// in "t3" loses the file in "t3", while a press in "t2\sub" keeps the one in "t2", recorded before
// the walk went down.
TEST_P(DriveWalkCancelTest, EndsAtOnceKeepingWhatWasRecorded) {
    UseEmptyDriveD();
    for (const char* folder : {"t1", "t2", "t3", "t4", "t5"}) {
        Put(std::string(folder) + "/cookies.txt");
        Put(std::string(folder) + "/sub/cookies.txt");
    }
    const std::string pressedIn = GetParam().pressedIn;
    // The press comes from inside the walk, at a yield, as a user's click would. A press before
    // the search would not test the same path.
    hooks.When([this, pressedIn] { return form->FindDir.Path() == pressedIn; },
               [] { PctComplete::Instance().CancelButton.Click(); });

    form->OKButton.Click();

    EXPECT_EQ(Known(), GetParam().found);
    // A cancelled walk cleans up like a finished one: the dialog is gone and the search can be
    // started again.
    EXPECT_FALSE(PctComplete::Instance().Form.Visible());
    EXPECT_TRUE(form->OKButton.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, DriveWalkCancelTest,
    ::testing::Values(
        // Below a top-level folder: that folder's own files stay, nothing below
        // it or after it is recorded.
        CancelCase{"below a top level folder",
                   R"(d:\t2\sub)",
                   {R"(d:\t1\cookies.txt)", R"(d:\t1\sub\cookies.txt)", R"(d:\t2\cookies.txt)"}},
        // Entering a top-level folder, before its progress step.
        CancelCase{"entering a top level folder",
                   R"(d:\t3)",
                   {R"(d:\t1\cookies.txt)", R"(d:\t1\sub\cookies.txt)", R"(d:\t2\cookies.txt)",
                    R"(d:\t2\sub\cookies.txt)"}},
        // Below the last top-level folder, where no progress step is left.
        CancelCase{"below the last top level folder",
                   R"(d:\t5\sub)",
                   {R"(d:\t1\cookies.txt)", R"(d:\t1\sub\cookies.txt)", R"(d:\t2\cookies.txt)",
                    R"(d:\t2\sub\cookies.txt)", R"(d:\t3\cookies.txt)", R"(d:\t3\sub\cookies.txt)",
                    R"(d:\t4\cookies.txt)", R"(d:\t4\sub\cookies.txt)", R"(d:\t5\cookies.txt)"}}),
    test_support::ByPrintedLabel());

// A deep top-level folder: the walk does not go on to its end, nor to the next
// progress step, once Cancel is pressed inside it.
TEST_F(DriveWalkTest, ACancelDeepInsideATopLevelFolderEndsTheWalkThere) {
    UseEmptyDriveD();
    // "a", "a/b" and "a/b/c" hold no files themselves, so nothing has been recorded when the walk
    // reaches "d". The files in "e", "x" and "z" lie deeper, beside and after that point, one for
    // each way the walk could wrongly go on.
    Put("a/b/c/d/cookies.txt");
    Put("a/b/c/d/e/cookies.txt");
    Put("a/b/x/cookies.txt");
    Put("z/cookies.txt");
    std::vector<std::string> enteredAfterCancel;
    bool pressed = false;
    hooks.When([this] { return form->FindDir.Path() == R"(d:\a\b\c\d)"; },
               [&] {
                   PctComplete::Instance().CancelButton.Click();
                   pressed = true;
               });
    hooks.Always([&] {
        // The folder in which Cancel was pressed is left out, as the walk may yield there once
        // more. Any other folder means that it moved on.
        if (pressed && form->FindDir.Path() != R"(d:\a\b\c\d)") {
            enteredAfterCancel.push_back(form->FindDir.Path());
        }
    });

    form->OKButton.Click();

    // Even the file in the folder just entered is missing, because Cancel is looked at before that
    // folder's files are recorded.
    EXPECT_TRUE(Known().empty());
    EXPECT_EQ(enteredAfterCancel, std::vector<std::string>{});
    EXPECT_FALSE(PctComplete::Instance().CancelButton.Enabled());  // until the next opening
}

TEST_F(DriveWalkTest, ACancelIsSeenWhateverThePercentage) {
    UseEmptyDriveD();
    char name[16];
    // A step is 100 / 201, just under half a point, so neighbouring folders often share a
    // percentage. After "t000" comes "t001", still at 0%: the caption does not change there, and
    // Cancel must be noticed all the same.
    for (int i = 0; i < 202; ++i) {  // steps 0, 0, 1, 1, 2, ...
        std::snprintf(name, sizeof name, "t%03d", i);
        Folder(name);
    }
    Folder("t000/sub");
    Put("t000/cookies.txt");
    Put("t001/sub/cookies.txt");
    Put("t002/cookies.txt");
    hooks.When([this] { return form->FindDir.Path() == R"(d:\t000\sub)"; },
               [] { PctComplete::Instance().CancelButton.Click(); });

    form->OKButton.Click();

    // The file in "t000" was recorded before the walk went down into "sub", where Cancel was
    // pressed, so it stays.
    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\t000\cookies.txt)"}));
}

TEST_F(DriveWalkTest, TheProgressDialogsCloseBoxCancelsTheWalkAndLeavesTheDialogToIt) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    Put("b/cookies.txt");
    Put("c/cookies.txt");
    bool shownAfterTheCloseBox = false;
    hooks.When([this] { return form->FindDir.Path() == R"(d:\a)"; },
               [&] {
                   // Unload stands for the close box. The walk is still using the dialog, so the
                   // request is turned into a cancel and the dialog stays visible until the walk
                   // itself puts it away.
                   PctComplete::Instance().Form.Unload();
                   shownAfterTheCloseBox = PctComplete::Instance().Form.Visible();
               });

    form->OKButton.Click();

    EXPECT_TRUE(shownAfterTheCloseBox);
    EXPECT_TRUE(Known().empty());
    EXPECT_FALSE(PctComplete::Instance().Form.Visible());
    // The flag is still set after the walk has ended, so the next search has to clear it at its
    // start.
    EXPECT_TRUE(Globals::CancelRequested);

    // The second walk proves that clearing: with the old request still in force it would end in
    // "d:\a" and would not come as far as "d:\b".
    bool shownDuringNextWalk = false;
    hooks.When([this] { return form->FindDir.Path() == R"(d:\b)"; },
               [&] { shownDuringNextWalk = PctComplete::Instance().Form.Visible(); });
    form->OKButton.Click();
    EXPECT_TRUE(shownDuringNextWalk);
}

TEST_F(DriveWalkTest, AFailedStartGivesTheFocusBackToSearchSelectedDrive) {
    drive.AddDrive('d', false);
    form->FindDrive.Refresh();
    // The panel is opened first so that the search button is on show and can hold the focus.
    Globals::ShowSearchPanel();
    dialogs.ExpectMessage("That drive isn't available.");
    form->FindDrive.SelectDrive(1);
    // The focus is checked twice, while the message is up and after the search has returned. The
    // first check requires the controls to be restored before the message is shown, not after it.
    dialogs
        .ExpectMessage(
            "Please select a valid drive to search, this should be the drive where your browser "
            "is installed.")
        .WhileShown([this] { EXPECT_TRUE(form->OKButton.HasFocus()); });

    form->OKButton.Click();

    EXPECT_TRUE(form->OKButton.HasFocus());
}

TEST_F(DriveWalkTest, TheBrowserItemsNarrowThePattern) {
    UseEmptyDriveD();
    Put("a/cookies.txt");
    Put("a/emcook01.dat");

    // The menu item changes the pattern at once, before any search, and the two items exclude each
    // other.
    form->MnuNetscape.Click();
    EXPECT_TRUE(form->MnuNetscape.Checked());
    EXPECT_FALSE(form->MnuMicrosoft.Checked());
    EXPECT_EQ(form->FindFile.Pattern(), "Cookies.txt");
    form->OKButton.Click();

    form->MnuMicrosoft.Click();
    EXPECT_FALSE(form->MnuNetscape.Checked());
    EXPECT_TRUE(form->MnuMicrosoft.Checked());
    EXPECT_EQ(form->FindFile.Pattern(), "emcook*.dat");
    form->OKButton.Click();

    // One entry from each search is the proof of narrowing. If either pattern had let both files
    // through, the list would hold more than two entries.
    EXPECT_EQ(Known(), (std::vector<std::string>{R"(d:\a\cookies.txt)", R"(d:\a\emcook01.dat)"}));
}

// Browser stores of every layout and decoys with their names.
void PlantBrowserStores(const fs::path& d) {
    using testing_support::MakeCookieStore;
    MakeCookieStore("firefox", d / "home/ann/.mozilla/firefox/p1.default/cookies.sqlite",
                    {"a.example", "--wal", "w.example"});
    // The upper-case name checks that a store's file name is matched without regard to letter
    // case.
    MakeCookieStore("firefox", d / "home/ann/.config/mozilla/firefox/p2/COOKIES.SQLITE");
    MakeCookieStore("chromium", d / "home/ann/.config/chromium/Default/Cookies", {"c.example"});
    MakeCookieStore("chromium", d / "home/ann/.config/chromium/Profile 1/Network/cookies");
    // A store in the folder of some other program counts too, so the decision cannot rest on a
    // fixed list of browser folders.
    MakeCookieStore("chromium", d / "home/ann/.config/SomeApp/Cookies");
    // Decoys: a text file, another program's database, a view.
    std::ofstream(d / "home/ann/.config/chromium/Default/cookies.sqlite") << "not a database\r\n";
    MakeCookieStore("other", d / "home/ann/.config/other/Cookies");
    MakeCookieStore("view", d / "home/ann/.config/viewer/cookies.sqlite");
    // The target is a real store that the walk meets under its own path. Recording the link as
    // well would list the same store twice.
    fs::create_symlink("../chromium/Default/Cookies", d / "home/ann/.config/other/cookies.sqlite");
}

TEST_F(DriveWalkTest, RecordsTheBrowserStoresItConfirmsWhateverThePatternAndNoDecoy) {
    PlantBrowserStores(UseEmptyDriveD());
    Put("home/ann/.config/chromium/Default/cookies.txt");
    const std::string jar = R"(d:\home\ann\.config\chromium\Default\cookies.txt)";
    // Stores and pattern matches come out in one common listing order, with the text jar between
    // two stores. They are not gathered in separate passes.
    std::vector<std::string> stores = {
        R"(d:\home\ann\.config\chromium\Default\Cookies)",
        jar,
        R"(d:\home\ann\.config\chromium\Profile 1\Network\cookies)",
        R"(d:\home\ann\.config\mozilla\firefox\p2\COOKIES.SQLITE)",
        R"(d:\home\ann\.config\SomeApp\Cookies)",
        R"(d:\home\ann\.mozilla\firefox\p1.default\cookies.sqlite)",
    };
    form->OKButton.Click();
    EXPECT_EQ(Known(), stores);

    // The record-file item leaves the jar out, not the stores.
    Globals::ResetForTests();
    form->MnuMicrosoft.Click();
    form->OKButton.Click();
    // Removing the jar from the expected list leaves the order of the stores untouched, so the
    // second search must give exactly the same stores again.
    std::erase(stores, jar);
    EXPECT_EQ(Known(), stores);
}

TEST_F(DriveWalkTest, AStoreAnotherUserOwnsIsNotRecorded) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file away";
    }
    UseEmptyDriveD();
    // The store is a proper one and would be recorded if it belonged to the user of this process.
    // Its owner, changed in the next step, is the sole reason to leave it out.
    testing_support::MakeCookieStore("chromium", OnD("home/bob/.config/chromium/Default/Cookies"));
    ASSERT_EQ(chown(OnD("home/bob/.config/chromium/Default/Cookies").c_str(), 4321, 4321), 0);
    form->OKButton.Click();
    EXPECT_EQ(Known(), std::vector<std::string>{});
}

// ---- The read-ahead: the same walk, whatever the workers do ----

std::size_t OpenDescriptors() {
    // The iterator's own descriptor is counted too. That does no harm, as the callers compare two
    // counts taken in the same way.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Trees of the cases above, each walked with read-ahead off and on.
struct TreeCase {
    const char* name;
    // A plain function pointer is enough: lambdas without captures convert to it, and
    // PlantBrowserStores can be passed directly.
    void (*build)(const fs::path& d);
};

// Does the same as the fixture's Put, but takes the root as an argument, so that the tree builders
// below can use it without a fixture.
void PutAt(const fs::path& d, std::string_view relative) {
    fs::create_directories((d / relative).parent_path());
    std::ofstream(d / relative) << "x\r\n";
}

void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.name;
}

class DriveWalkReadAheadTest : public DiscoveryTest,
                               public ::testing::WithParamInterface<TreeCase> {
  protected:
    struct Seen {
        std::vector<std::string> known, entered, shown;
        // Counts the folders whose contents came from the workers, which tells a walk that used
        // the read-ahead from one that merely had it switched on.
        std::size_t taken = 0;
    };

    // One walk of d:; with waitForWorkers, the workers finish what they may
    // read at every yield, so that every folder entered is theirs to give.
    Seen Walk(bool waitForWorkers) {
        // Walks on the same tree follow one another within a test, so the list has to start empty
        // or the results could not be compared.
        Globals::ResetForTests();
        // The hooks are local to this walk because the function below refers to seen, which does
        // not outlive it as a local.
        testing_support::EventHooks walkHooks;
        Seen seen;
        walkHooks.Always([&] {
            // Each folder once, when first seen: a wide folder's read may
            // yield while the cursor still stands in its parent.
            const std::string& path = form->FindDir.Path();
            if (!path.empty() &&
                std::find(seen.entered.begin(), seen.entered.end(), path) == seen.entered.end()) {
                seen.entered.push_back(path);
            }
            const std::string& caption = PctComplete::Instance().ProgressLabel.Caption();
            // The dialog is shared by all walks of a test. Its caption may still be that of the
            // walk before, so it counts only while the dialog is visible.
            if (PctComplete::Instance().Form.Visible() &&
                (seen.shown.empty() || seen.shown.back() != caption)) {
                seen.shown.push_back(caption);
            }
            if (waitForWorkers) {
                platform::DirectoryCursorProbe::WaitForReadAhead(form->FindDir);
            }
        });
        // The counter belongs to FindDir and runs on from walk to walk, so the share of this walk
        // is the difference.
        const std::size_t takenBefore =
            platform::DirectoryCursorProbe::FoldersTakenFromReadAhead(form->FindDir);
        form->OKButton.Click();
        seen.known = Known();
        seen.taken =
            platform::DirectoryCursorProbe::FoldersTakenFromReadAhead(form->FindDir) - takenBefore;
        return seen;
    }
};

TEST_P(DriveWalkReadAheadTest, RecordsTheSameFilesStepsAndFoldersWithReadAheadOnAndOff) {
    // The tree is built once and walked three times, so any difference between the results comes
    // from the read-ahead.
    GetParam().build(UseEmptyDriveD());
    Seen off;
    {
        // The block ends this setting before the next one begins, so the two do not overlap.
        ReadAheadSetting setting("0");
        off = Walk(false);
    }
    ReadAheadSetting on("8");
    // This run leaves the timing to chance, as in ordinary use. Its count of folders taken is not
    // checked below, because it depends on how far the workers got.
    const Seen asFastAsItGoes = Walk(false);
    const Seen workersFirst = Walk(true);

    for (const Seen* seen : {&asFastAsItGoes, &workersFirst}) {
        EXPECT_EQ(seen->known, off.known);
        EXPECT_EQ(seen->entered, off.entered);
        EXPECT_EQ(seen->shown, off.shown);
    }
    EXPECT_EQ(off.taken, 0u);
    // Waiting at every yield makes the count exact. The root is the exception because it is the
    // folder the walk starts from.
    EXPECT_EQ(workersFirst.taken, off.entered.size() - 1);  // every folder but the root
}

INSTANTIATE_TEST_SUITE_P(
    Trees, DriveWalkReadAheadTest,
    ::testing::Values(TreeCase{"ListingOrder",
                               [](const fs::path& d) {
                                   for (const char* file :
                                        {"B/cookies.txt", "a/z/cookies.txt",
                                         "a/Y/deeper/cookies.txt", "a/Y/cookies.txt",
                                         "a/emcook2.dat", "a/EMCOOK1.DAT", "a/cookies.txt",
                                         ".mozilla/cookies.txt", "cookies.txt"}) {
                                       PutAt(d, file);
                                   }
                               }},
                      TreeCase{"NineLevels",
                               [](const fs::path& d) {
                                   // The file in the ninth level must stay out with read-ahead as
                                   // well, and the branch under "x" makes the walk climb back from
                                   // the eighth level and go down again.
                                   PutAt(d, "a/b/c/d/e/f/g/h/cookies.txt");
                                   PutAt(d, "a/b/c/d/e/f/g/h/i/cookies.txt");
                                   fs::create_directories(d / "a/b/c/d/e/f/g/h/i/j");
                                   PutAt(d, "x/b/c/d/e/f/g/h/emcook1.dat");
                               }},
                      TreeCase{"Links",
                               [](const fs::path& d) {
                                   PutAt(d, "a/cookies.txt");
                                   // The workers must treat links as the walk does: two links to
                                   // folders and one to a file, each of which would change the
                                   // result if it were followed.
                                   fs::create_directory_symlink("..", (d / "a/up"));
                                   fs::create_directory_symlink((d / "a"), (d / "again"));
                                   fs::create_symlink("a/cookies.txt", (d / "cookies.txt"));
                               }},
                      TreeCase{"NineTopLevelFoldersWithSubtrees",
                               [](const fs::path& d) {
                                   for (int i = 0; i < 9; ++i) {
                                       const std::string top = "t" + std::to_string(i);
                                       PutAt(d, top + "/cookies.txt");
                                       PutAt(d, top + "/s1/s2/emcook1.dat");
                                       fs::create_directories(d / (top + "/s3"));
                                   }
                               }},
                      TreeCase{"BrowserStores", PlantBrowserStores},
                      TreeCase{"AWideFolder",
                               [](const fs::path& d) {
                                   // With 700 subfolders, reading "wide" may itself yield, as the
                                   // recorder in Walk allows for. The folder "z" after it checks
                                   // that the walk finds its way on.
                                   for (int i = 0; i < 700; ++i) {
                                       fs::create_directories(d / ("wide/w" + std::to_string(i)));
                                   }
                                   PutAt(d, "wide/w500/cookies.txt");
                                   PutAt(d, "z/cookies.txt");
                               }}),
    test_support::ByName());

TEST_F(DriveWalkTest, CancelWithReadAheadEndsAtTheSamePlaceAndLeavesNoWorkerNorDescriptor) {
    UseEmptyDriveD();
    for (const char* folder : {"t1", "t2", "t3", "t4", "t5"}) {
        Put(std::string(folder) + "/cookies.txt");
        // The names sort as text: s0, s1, s10 to s19, s2, s3, s4, s5. A cancel in "s5" therefore
        // comes after "s4" and leaves the other folders, "s6" to "s9", unvisited.
        for (int i = 0; i < 20; ++i) {
            Put(std::string(folder) + "/sub/s" + std::to_string(i) + "/cookies.txt");
        }
    }
    const std::size_t descriptorsBefore = OpenDescriptors();
    std::size_t workersDuringWalk = 0;
    // The same cancelled walk is run with the read-ahead off and then on. The number of workers is
    // taken in the middle, since there are none left once the walk is over.
    const auto walkCancelledBelowT2 = [&] {
        Globals::ResetForTests();
        testing_support::EventHooks walkHooks;
        walkHooks.When([this] { return form->FindDir.Path() == R"(d:\t2\sub\s5)"; },
                       [&] {
                           workersDuringWalk = platform::RunningReadAheadWorkers();
                           platform::DirectoryCursorProbe::WaitForReadAhead(
                               form->FindDir);  // the workers are well ahead
                           PctComplete::Instance().CancelButton.Click();
                       });
        form->OKButton.Click();
        return Known();
    };
    std::vector<std::string> off;
    {
        ReadAheadSetting setting("0");
        off = walkCancelledBelowT2();
    }
    ASSERT_EQ(off.back(), R"(d:\t2\sub\s4\cookies.txt)");
    ReadAheadSetting on("8");

    // This walk must come before the two checks on workers: it sets workersDuringWalk anew,
    // replacing the value from the run without read-ahead.
    EXPECT_EQ(walkCancelledBelowT2(), off);
    EXPECT_EQ(workersDuringWalk, 8u);
    EXPECT_EQ(platform::RunningReadAheadWorkers(), 0u);
    // Workers that had read ahead hold folders the walk will not reach. Their descriptors must be
    // closed as well when it is cancelled.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
    EXPECT_EQ(form->FindDir.Path(), R"(d:\)");  // left where the walk last put it
}

TEST_F(DriveWalkTest, HoldsNoDescriptorOfADriveItShowsOrHasSearched) {
    UseEmptyDriveD();
    Put("a/b/cookies.txt");
    const std::size_t before = OpenDescriptors();
    form->FindDrive.SelectDrive(0);  // the panel shows c:, then d: again
    // Despite the helper's name, the tree on d: survives this second call, as the search below
    // still finds its file. What matters here is that d: is selected again.
    UseEmptyDriveD();
    EXPECT_EQ(OpenDescriptors(), before);

    form->OKButton.Click();

    EXPECT_EQ(Known(), std::vector<std::string>{R"(d:\a\b\cookies.txt)"});
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(DriveWalkTest, ExitInTheMiddleOfAWalkWithReadAheadEndsAtOnce) {
    UseEmptyDriveD();
    // Thirty trees leave plenty to read when Exit is clicked in the second one, so the workers are
    // likely to be busy at that moment.
    for (int i = 0; i < 30; ++i) {
        Folder("t" + std::to_string(i) + "/a/b/c");
    }
    ReadAheadSetting on("8");
    // The statement runs in a child process, so the exit does not end the test run. Both
    // conditions are needed: code 0 shows an orderly end, and the missing text shows that Click
    // did not return.
    EXPECT_EXIT(
        {
            hooks.When([this] { return form->FindDir.Path() == R"(d:\t1\a)"; },
                       [this] { form->MnuExit.Click(); });
            form->OKButton.Click();
            std::fputs("the walk went on", stderr);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("went on")));
}

}  // namespace
