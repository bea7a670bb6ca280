// The search panel at the top of the main window, and "Search Drives Now".
//
// The panel is open exactly while CancelButton is visible; whoever opened it
// waits for that to change.

#include <cstdint>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "discovery/discovery_texts.h"
#include "discovery/drive_root.h"
#include "discovery/repeated_paths.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/texts.h"

namespace {

bool UserSaysNo(const std::string& question,
                platform::Answer defaultButton = platform::Answer::Yes) {
    return ProgramBox(question, platform::Buttons::YesNo, defaultButton) == platform::Answer::No;
}

// Points both cursors at the root of the drive selected in FindDrive.
void PointCursorsAtSelectedRoot(CookieMainForm& form) {
    const std::string root = RootPathOf(form.FindDrive.Drive());
    form.FindFile.SetPath(root);
    form.FindDir.SetPath(root);
}

std::string ClosingQuestion() {
    if (Globals::CookieFileCount == 0) {
        return platform::Shown(discovery_texts::kNothingFoundQuestion);
    }
    return platform::Shown(discovery_texts::kFoundQuestion,
                           {std::to_string(Globals::CookieFileCount)});
}

}  // namespace

namespace Globals {

void ShowSearchPanel() {
    CookieMainForm& form = MainForm();
    try {
        PointCursorsAtSelectedRoot(form);
    } catch (const platform::Failure&) {
        // The selected drive is not ready: the panel opens all the same, the
        // user picks another drive, and a walk started on this one says why.
    }
    form.WelcomeFrame.SetVisible(true);
    form.Label1.SetVisible(true);
    form.FindDrive.SetVisible(true);
    form.OKButton.SetVisible(true);
    form.CancelButton.SetCaption(platform::Shown(discovery_texts::kCancel));
    form.CancelButton.SetVisible(true);
    form.FindDrive.SetFocus();  // the keyboard starts where the user picks a drive
    platform::DoEvents();
    form.DunmoralPicture.SetVisible(false);
}

}  // namespace Globals

void CookieMainForm::FindDrive_Change() {
    NewUserTimer.SetEnabled(false);
    NewUserLabel.SetVisible(false);
    try {
        PointCursorsAtSelectedRoot(*this);
    } catch (const platform::Failure&) {
        ProgramBox(platform::Shown(discovery_texts::kDriveNotAvailable));
    }
}

void CookieMainForm::CancelButton_Click() {
    // Yes ends the search, which cannot be taken back: Return answers No.
    if (UserSaysNo(ClosingQuestion(), platform::Answer::No)) {
        return;
    }
    Label1.SetVisible(false);
    FindDrive.SetVisible(false);
    OKButton.SetVisible(false);
    CancelButton.SetVisible(false);  // ends the wait of whoever opened the panel
    WelcomeFrame.SetVisible(false);
    DunmoralPicture.SetVisible(true);
}

// Runs nested inside itself when chosen again while the panel is open: the
// inner command finishes first, each measuring against its own count before.
void CookieMainForm::MnuSearch_Click() {
    bool pathsWereKnown = false;
    std::int16_t countBefore = 0;
    if (Globals::CookieFileCount > 0) {
        if (UserSaysNo(platform::Shown(discovery_texts::kSearchAgainQuestion))) {
            return;
        }
        pathsWereKnown = true;
        countBefore = Globals::CookieFileCount;
    }

    Globals::ShowSearchPanel();
    Form.Show();
    platform::WaitUntilHidden(CancelButton);

    if (pathsWereKnown) {
        RemoveRepeatedCookieFiles();
    }
    Globals::SavePaths();
    if (Globals::CookieFileCount > countBefore) {
        MnuCut_Click();
    }
}
