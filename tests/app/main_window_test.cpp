// The main window as it is created, and what Form_Load does before the
// start-up sequence takes over.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup_messages.h"
#include "app/testing_hooks.h"
#include "discovery/event_hooks.h"
#include "platform/files.h"
#include "support/main_form_fixture.h"

namespace {

using platform::Rect;
using testing_support::MainFormTest;
using testing_support::TempDrive;

// A list and preferences in folder that make a start ask nothing and cut
// nothing: a normal start with cutting on start-up off.
void PlantQuietStart(const TempDrive& drive, const std::string& folder) {
    // One plain line naming one cookie file is enough of a list to keep Form_Load from treating
    // the start as a first run, which would bring up the welcome and the search.
    drive.Write(folder + "Paths.txt", "c:\\old\\cookies.txt\r\n");
    // The preferences reader takes the number after each "=", so the first 0 leaves the schedule
    // untouched and the second reads as auto-cut off. With either value nonzero, Form_Load could
    // start the schedule or a cut.
    drive.Write(folder + "CPrefs.txt", "Scheduled cut period = 0\r\nAuto-cut on startup = 0\r\n");
}

// The first run's welcome, then its search panel closed at once and
// confirmed: a start that saves nothing.
void CloseTheFirstSearchAtOnce(CookieMainForm& form, testing_support::DialogScript& dialogs,
                               testing_support::EventHooks& hooks) {
    // Has to be registered before Form_Load is called: the Cancel button starts hidden and comes
    // into view only during that call, so the test has no later moment at which to click it. The
    // lambdas hold the form by reference, so it must outlive the hooks.
    hooks.When([&form] { return form.CancelButton.Visible(); },
               [&form] { form.CancelButton.Click(); });
    // Both boxes are scripted ahead, the welcome before the question that the click on Cancel
    // brings up. Yes confirms leaving without a search.
    dialogs.ExpectMessage(testing_support::kWelcomeMessage);
    dialogs.ExpectQuestion(
        "No cookie files have been found yet, are you sure you don't want to look now?",
        platform::Answer::Yes);
}

// Each side is compared on its own, so a failure tells which of the four is off, and the name
// tells which row of the caller's table it came from.
void ExpectPlace(const platform::Control& control, Rect expected, const std::string& name) {
    const Rect actual = control.Place();
    EXPECT_EQ(actual.left, expected.left) << name;
    EXPECT_EQ(actual.top, expected.top) << name;
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
}

// Checks the form before Form_Load has run. WelcomeFrame and DunmoralPicture fill the same
// rectangle and both start hidden; which of them shows is settled later, during the start.
TEST_F(MainFormTest, ControlsStartWhereAndHowTheWindowIsLaidOut) {
    struct Row {
        const char* name;
        // A reference to the common base, so one table can hold buttons, labels, lists and frames
        // without copying any of them.
        const platform::Control& control;
        Rect place;
        bool visible;
    };
    const std::vector<Row> rows = {
        {"WelcomeFrame", form->WelcomeFrame, {8, 0, 425, 81}, false},
        {"FindDrive", form->FindDrive, {232, 16, 185, 21}, false},
        {"OKButton", form->OKButton, {232, 48, 129, 25}, false},
        {"CancelButton", form->CancelButton, {368, 48, 49, 25}, false},
        {"Label1", form->Label1, {8, 40, 217, 37}, false},
        {"NewUserLabel", form->NewUserLabel, {8, 16, 137, 17}, false},
        {"CookieInfoText", form->CookieInfoText, {8, 216, 425, 169}, true},
        {"DunmoralPicture", form->DunmoralPicture, {8, 0, 425, 81}, false},
        {"Label4", form->Label4, {320, 0, 97, 17}, true},
        {"TempFileList", form->TempFileList, {8, 104, 425, 82}, true},
        {"CookieNumberLabel", form->CookieNumberLabel, {248, 392, 177, 17}, true},
        {"Label3", form->Label3, {8, 200, 129, 17}, true},
        {"Label2", form->Label2, {8, 88, 177, 17}, true},
    };
    for (const Row& row : rows) {
        ExpectPlace(row.control, row.place, row.name);
        EXPECT_EQ(row.control.Visible(), row.visible) << row.name;
        // Expected of the hidden rows as well: at this point the controls differ in visibility,
        // not in being enabled.
        EXPECT_TRUE(row.control.Enabled()) << row.name;
    }
}

// The texts are compared whole, down to the two spaces after "cookies." in Label1. The last three
// expectations cover what is filled in while the program runs and so must start empty.
TEST_F(MainFormTest, CaptionsReadAsTheUserSeesThem) {
    EXPECT_EQ(form->Form.Caption(), "Crumbsweep");
    EXPECT_EQ(form->OKButton.Caption(), "Search Selected Drive");
    EXPECT_EQ(form->CancelButton.Caption(), "Cancel");
    EXPECT_EQ(form->Label1.Caption(),
              "Please search each drive that may contain cookies.  These can be any fixed "
              "drive(s).");
    EXPECT_EQ(form->NewUserLabel.Caption(), "Start the search here");
    EXPECT_EQ(form->Label4.Caption(), "Dunmoral Software");
    EXPECT_EQ(form->Label3.Caption(), "Some Cookie Information:");
    EXPECT_EQ(form->Label2.Caption(), "Notes found on where you've been:");
    EXPECT_EQ(form->CookieNumberLabel.Caption(), "");
    EXPECT_EQ(form->CookieInfoText.Text(), "");
    EXPECT_EQ(form->TempFileList.ListCount(), 0u);
}

// The list and the text box are named by the very words of Label2 and Label3, so rewording one of
// those labels means changing its accessible name too. FindDrive has no such title here and need
// only have some name.
TEST_F(MainFormTest, ListsAndTextAreNamedByTheTitlesBesideThem) {
    EXPECT_EQ(form->TempFileList.AccessibleName(), "Notes found on where you've been:");
    EXPECT_EQ(form->CookieInfoText.AccessibleName(), "Some Cookie Information:");
    EXPECT_FALSE(form->FindDrive.AccessibleName().empty());
}

// The intervals are already in place while the timers are off, so starting one takes no more than
// enabling it.
TEST_F(MainFormTest, TimersStartDisabledWithTheirIntervals) {
    EXPECT_FALSE(form->CutTimer.Enabled());
    EXPECT_EQ(form->CutTimer.Interval(), 60000);
    EXPECT_FALSE(form->NewUserTimer.Enabled());
    EXPECT_EQ(form->NewUserTimer.Interval(), 500);
}

TEST_F(MainFormTest, MenuTreeHasItsCaptionsAndTheBrowserSubmenuIsHidden) {
    EXPECT_EQ(form->MnuFile.Caption(), "File");
    EXPECT_EQ(form->MnuSearch.Caption(), "Search Drives Now");
    EXPECT_EQ(form->MnuExit.Caption(), "Exit");
    EXPECT_EQ(form->MnuOptions.Caption(), "Cutting Options");
    EXPECT_EQ(form->MnuCut.Caption(), "Cut Cookies Now");
    EXPECT_EQ(form->MnuAutoCut.Caption(), "Auto-Cut Cookies on Startup");
    EXPECT_EQ(form->MnuSchedule.Caption(), "Scheduled Cutting");
    EXPECT_EQ(form->MnuBrowser.Caption(), "Browser");
    EXPECT_EQ(form->MnuNetscape.Caption(), "Navigator 1");
    EXPECT_EQ(form->MnuMicrosoft.Caption(), "Navigator 2");
    EXPECT_EQ(form->MnuAbout.Caption(), "About");
    EXPECT_EQ(form->MnuDunmoral.Caption(), "Dunmoral Software");

    EXPECT_FALSE(form->MnuBrowser.Visible());
    // The items that open a submenu are left out. Starting unchecked matters for MnuAutoCut:
    // loading the preferences ticks it when auto-cut is on but does not untick it when off, so a
    // tick present from the beginning would stay.
    for (const platform::MenuItem* item :
         {&form->MnuSearch, &form->MnuExit, &form->MnuCut, &form->MnuAutoCut, &form->MnuSchedule,
          &form->MnuNetscape, &form->MnuMicrosoft, &form->MnuDunmoral}) {
        EXPECT_FALSE(item->Checked()) << item->Caption();
        EXPECT_TRUE(item->Enabled()) << item->Caption();
    }
}

// These are the values before any store is read. AutoCut is false here but becomes true when
// unreadable preferences are reset, so the two sets of defaults must not be taken for one another.
TEST_F(MainFormTest, SharedStateStartsEmpty) {
    EXPECT_EQ(Globals::CookieFileCount, 0);
    for (const std::string& entry : Globals::CookieFiles) {
        EXPECT_TRUE(entry.empty());
    }
    EXPECT_FALSE(Globals::Scrambled);
    EXPECT_FALSE(Globals::AutoCut);
    EXPECT_FALSE(Globals::CancelRequested);
    EXPECT_EQ(Globals::CutPeriod, 0);
    EXPECT_EQ(form->MinutesSinceCut, 0);
    EXPECT_EQ(form->FindFile.Pattern(), "Cookies.txt;EMCOOK*.DAT");
}

TEST_F(MainFormTest, FormLoadShowsTheFilledWindowAndFixesTheStorePaths) {
    drive.WorkIn("users/ann");
    // Without these files the load would be a first run and show boxes that this test does not
    // script.
    PlantQuietStart(drive, "users/ann/");
    form->Form_Load();
    EXPECT_EQ(Globals::PathsFile, "c:\\users\\ann\\Paths.txt");
    EXPECT_EQ(Globals::PrefsFile, "c:\\users\\ann\\CPrefs.txt");
    EXPECT_TRUE(form->Form.Visible());
    EXPECT_TRUE(form->DunmoralPicture.Visible());
    // The picture and the welcome frame lie on the same rectangle, so a normal start must show the
    // one and keep the other hidden.
    EXPECT_FALSE(form->WelcomeFrame.Visible());
    EXPECT_FALSE(form->CookieInfoText.Text().empty());
    EXPECT_TRUE(form->TempFileList.HasFocus()) << "not the information text";
}

TEST_F(MainFormTest, FormLoadInTheRootOfADrivePutsNoDoubledSeparator) {
    drive.WorkIn("");
    PlantQuietStart(drive, "");
    form->Form_Load();
    EXPECT_EQ(Globals::PathsFile, "c:\\Paths.txt");
    EXPECT_EQ(Globals::PrefsFile, "c:\\CPrefs.txt");
}

// Fills the slots with c:\f0 to c:\f100, 101 entries in all. The append after that must be refused
// and leave both the count and the last entry as they were.
TEST_F(MainFormTest, AppendingStopsAtTheLastSlot) {
    for (std::size_t i = 0; i < Globals::kCookieFileSlots; ++i) {
        ASSERT_TRUE(Globals::AppendCookieFile("c:\\f" + std::to_string(i)));
    }
    EXPECT_FALSE(Globals::AppendCookieFile("c:\\one-too-many"));
    EXPECT_EQ(Globals::CookieFileCount, 101);
    EXPECT_EQ(Globals::CookieFiles[100], "c:\\f100");
}

TEST_F(MainFormTest, FormLoadInAFolderThatWasDeletedSaysSoAndGoesOn) {
    drive.WorkIn("gone");
    // The process stays in the folder while its name is removed, so the current directory can no
    // longer be told as a path.
    std::filesystem::remove(drive.Native("gone"));
    // Scripted ahead of the welcome, because the start tells of the lost folder before it goes on
    // as a first run.
    dialogs.ExpectMessage(
        "The folder Crumbsweep was started from cannot be read, so the cookie files it finds and "
        "its preferences cannot be kept.");
    // Emptied beforehand, so that a path left from earlier can neither be loaded nor be taken for
    // one that Form_Load set.
    Globals::PathsFile.clear();
    Globals::PrefsFile.clear();
    testing_support::EventHooks hooks;
    CloseTheFirstSearchAtOnce(*form, dialogs, hooks);  // nothing can be read: a first run
    form->Form_Load();
    EXPECT_TRUE(form->Form.Visible());
    EXPECT_EQ(Globals::PathsFile, "");
    // With no path to read from, loading the list reports false instead of throwing.
    EXPECT_FALSE(Globals::LoadPaths());
}

// The store paths name the files directly inside the folder started from,
// whatever its name; what saves of them that were cut short left is removed.
TEST_F(MainFormTest, FormLoadFixesStorePathsInsideAFolderWhoseNameHoldsBackslashes) {
    // On disk this is one folder inside x, named "a\..\..\victim". Read with "\" as a separator it
    // would go into x/a, up twice to the root and down into victim. The folder x/a is made so that
    // such a walk would succeed, and the list in victim so that it would find something.
    const std::string folder = "x/a\\..\\..\\victim";
    drive.MakeDir("x/a");
    drive.Write("victim/Paths.txt", "keep me\r\n");
    drive.WorkIn(folder);
    // A child that exits at once and is waited for yields a process number that belonged to a real
    // process which has ended. The leftovers below carry it, so they look like saves whose program
    // is gone.
    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    waitpid(ended, nullptr, 0);
    for (const char* store : {"Paths.txt", "CPrefs.txt"}) {
        // For process 1234 the first name is ".Paths.txt.new-1234-0", lying beside the store it
        // was meant to replace.
        drive.Write(folder + "/." + store + ".new-" + std::to_string(ended) + "-0", "half");
    }
    // No list there: a first run, which saves nothing.
    testing_support::EventHooks hooks;
    CloseTheFirstSearchAtOnce(*form, dialogs, hooks);

    form->Form_Load();

    // A folder with "\" in its name has no drive form, so the store paths are expected natively,
    // joined by "/".
    const std::string native = drive.Native(folder).string();
    EXPECT_EQ(Globals::PathsFile, native + "/Paths.txt");
    EXPECT_EQ(Globals::PrefsFile, native + "/CPrefs.txt");
    // Empty means two things at once: both leftovers are gone, and the first run wrote neither
    // store.
    EXPECT_TRUE(std::filesystem::is_empty(drive.Native(folder)));
    EXPECT_EQ(drive.Read("victim/Paths.txt"), "keep me\r\n");
}

// A "\" anywhere in a folder's name is part of the name, even a name of "\"
// alone: the store paths lead into that folder, never into the one that a
// split at each "\" would reach (whose list, read instead, would be cut).
TEST_F(MainFormTest, FormLoadFixesStorePathsInsideAFolderWhoseNameHoldsBackslashesAnywhere) {
    // Where a split at "\" (or a piece of "\" alone dropped) would lead.
    const std::vector<std::string> decoys = {"w/",     "w/a/",    "w/b/", "w/x/",
                                             "w/x/y/", "w/c:/x/", "w/c:/"};
    // Names another file than the quiet start's list does, so a decoy read by mistake would show
    // in CookieFiles[0].
    const std::string other = "c:\\someone\\else\\cookies.txt\r\n";
    // In these literals "\\" stands for a single backslash, so the last shape is x, then a folder
    // named by three backslashes, then y. Split at "\", the shape c:\x would lead to the decoy
    // w/c:/x/.
    for (const std::string shape :
         {"\\", "\\\\", "a\\", "\\a", "a\\\\", "\\a\\", "a\\b", "c:\\x", "x/\\/y", "x/\\\\\\/y"}) {
        const std::string folder = "w/" + shape;
        SCOPED_TRACE(folder);
        for (const std::string& decoy : decoys) {
            drive.Write(decoy + "Paths.txt", other);
        }
        PlantQuietStart(drive, folder + "/");
        drive.WorkIn(folder);
        // The order counts: the old form goes before the shared state is reset, and the new one is
        // built on the clean state.
        form.reset();  // a fresh start in each folder
        Globals::ResetForTests();
        form = std::make_unique<CookieMainForm>();

        form->Form_Load();

        EXPECT_EQ(Globals::CookieFileCount, 1);
        EXPECT_EQ(Globals::CookieFiles[0], "c:\\old\\cookies.txt");
        // Writing through the path itself shows where it really leads, which comparing its text
        // would not. The line must turn up in the odd folder, and no decoy may gain a CPrefs.txt.
        platform::TextFileWriter writer(Globals::PrefsFile);
        writer.WriteLine("saved");
        writer.Close();
        EXPECT_EQ(drive.Read(folder + "/CPrefs.txt"), "saved\r\n");
        for (const std::string& decoy : decoys) {
            EXPECT_FALSE(drive.Exists(decoy + "CPrefs.txt")) << decoy;
            EXPECT_EQ(drive.Read(decoy + "Paths.txt"), other) << decoy;
        }
        // Step out before the tree is removed, or the next round would begin in a deleted folder.
        // Removing it also keeps one shape's folders from being met by the next.
        drive.WorkIn("");
        std::filesystem::remove_all(drive.Native("w"));
    }
}

// A message names a store as the program reaches it: in drive form inside a
// drive, else natively, "/" between the folder and the file and each "\" of
// a name kept.
TEST_F(MainFormTest, ASaveThatFailsNamesTheStoreInDriveFormOrNatively) {
    struct Case {
        const char* folder;
        std::string shown;  // the list's path as the message gives it
    };
    // The first folder can be written in drive form. The second ends in a backslash that belongs
    // to its name, so its path is given natively.
    const Case cases[] = {{"w/data", "c:\\w\\data\\Paths.txt"},
                          {"w/data\\", drive.Native("w/data\\").string() + "/Paths.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        PlantQuietStart(drive, std::string(c.folder) + "/");
        drive.WorkIn(c.folder);
        form.reset();
        Globals::ResetForTests();
        form = std::make_unique<CookieMainForm>();
        form->Form_Load();
        // Done after Form_Load, which needs the list as a file for its quiet start. A folder of
        // the same name then makes the save fail.
        std::filesystem::remove(drive.Native(std::string(c.folder) + "/Paths.txt"));
        drive.MakeDir(std::string(c.folder) + "/Paths.txt");  // where no file can be written

        // The path appears twice, once in the message's own text and once in the reason that
        // follows the lone carriage return, and both must use the same form.
        dialogs.ExpectMessage("The list of cookie files could not be saved in " + c.shown +
                                  ".\rnot an ordinary file: " + c.shown,
                              platform::Buttons::Ok, std::string("Crumbsweep"));
        Globals::SavePaths();
        drive.WorkIn("");
        std::filesystem::remove_all(drive.Native("w"));
    }
}

}  // namespace
