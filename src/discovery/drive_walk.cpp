// The drive walk: the Click event of OKButton ("Search Selected Drive").
//
// It records every file of the selected drive that matches FindFile's pattern,
// in the root and in every folder down to 8 levels below it, each folder's
// own files before anything below it, in the order of the listings. It yields
// after entering each folder, and shows one progress step per top-level
// folder. A Cancel request seen after any yield ends it: nothing more is
// recorded, and the walk goes straight to its end steps.
//
// Decided here: a top-level folder that cannot be entered is passed over with
// its progress step, like any folder that cannot be entered; a root with one
// top-level folder shows 0% for it and goes on into it (walk_percent.h); a
// file found when all 101 places of the list are taken is not stored, the walk
// goes on to its end, and one message then says that the list is full. The
// cursors list names in ASCII-case-insensitive order and include hidden
// folders (cookie jars often live below dot-folders such as ~/.mozilla).

#include <cstddef>
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "cutting/cookie_kinds.h"
#include "discovery/discovery_texts.h"
#include "discovery/drive_root.h"
#include "discovery/pct_complete.h"
#include "discovery/walk_percent.h"
#include "platform/cursors.h"
#include "platform/database.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/texts.h"

namespace {

constexpr int kDeepestLevel = 8;

// The search panel's controls and the two menu items a walk must not let run.
void EnableSearchControls(CookieMainForm& form, bool enabled) {
    form.OKButton.SetEnabled(enabled);
    form.CancelButton.SetEnabled(enabled);
    form.FindDrive.SetEnabled(enabled);
    form.MnuSearch.SetEnabled(enabled);
    form.MnuCut.SetEnabled(enabled);
}

class DriveWalk {
  public:
    explicit DriveWalk(CookieMainForm& form) : form_(form) {}

    // Stands in the root of the selected drive and opens the progress dialog.
    // Throws Failure when the drive cannot be used.
    void Start();
    // The root's files, then each top-level folder with everything below it.
    void Run();
    // Some file found could not be stored: the list was full.
    bool ListWasFull() const { return listWasFull_; }

  private:
    void RecordFiles();
    bool EnterSubdirectory(std::size_t index);
    void LeaveSubdirectory();
    void WalkSubdirectories(int level);
    bool ProgressStepAsksToStop(std::size_t index, std::size_t count);

    CookieMainForm& form_;
    bool listWasFull_ = false;
    bool cancelled_ = false;
    // From the root's entry to the walk's end: the folders ahead are read in
    // parallel, and the drive is let go of at the end.
    std::optional<platform::WalkSession> session_;
};

void DriveWalk::Start() {
    const std::string root = RootPathOf(form_.FindDrive.Drive());
    platform::SetWalkedDatabaseNames(WalkedDatabases());
    session_.emplace(form_.FindDir, kDeepestLevel);
    try {
        form_.FindDir.SetPath(root);
        form_.FindFile.SetPath(root);
        platform::DoEvents();
        PctComplete::Instance().ModUserPercent(0, 0, platform::Shown(discovery_texts::kWalkTitle));
    } catch (const platform::Failure&) {
        session_.reset();
        throw;
    }
}

void DriveWalk::Run() {
    RecordFiles();
    const std::size_t count = form_.FindDir.ListCount();
    for (std::size_t i = 0; i < count && !cancelled_; ++i) {
        if (!EnterSubdirectory(i)) {
            continue;
        }
        if (cancelled_ || ProgressStepAsksToStop(i, count)) {
            break;
        }
        WalkSubdirectories(2);
        LeaveSubdirectory();
    }
    session_.reset();
}

// The walk stands in a folder at level - 1; its subfolders are at level.
void DriveWalk::WalkSubdirectories(int level) {
    const std::size_t count = form_.FindDir.ListCount();
    for (std::size_t j = 0; j < count && !cancelled_; ++j) {
        if (!EnterSubdirectory(j)) {
            continue;
        }
        if (level < kDeepestLevel && !cancelled_) {
            WalkSubdirectories(level + 1);
        }
        LeaveSubdirectory();
    }
}

// Enters the subfolder at index of the current listing, yields and records
// its files, unless Cancel was pressed meanwhile. False when it cannot be
// entered: it is passed over with everything below it.
bool DriveWalk::EnterSubdirectory(std::size_t index) {
    try {
        form_.FindDir.SetPath(form_.FindDir.List(index));
    } catch (const platform::Failure&) {
        return false;
    }
    bool filesListed = true;
    try {
        form_.FindFile.SetPath(form_.FindDir.Path());
    } catch (const platform::Failure&) {
        filesListed = false;  // the folder adds no files; its subfolders are still walked
    }
    platform::DoEvents();
    cancelled_ = Globals::CancelRequested;
    if (filesListed && !cancelled_) {
        RecordFiles();
    }
    return true;
}

void DriveWalk::LeaveSubdirectory() {
    try {
        form_.FindDir.SetPath("..");
    } catch (const platform::Failure&) {
        // Going back up the way the walk came down does not fail.
    }
}

// Each path is stored and counted in one step, so that whatever runs at a
// yield sees a consistent list. Root files get the doubled "\": "c:\\x.txt".
void DriveWalk::RecordFiles() {
    const std::string& folder = form_.FindFile.Path();
    for (std::size_t k = 0; k < form_.FindFile.ListCount(); ++k) {
        if (!Globals::AppendCookieFile(folder + "\\" + form_.FindFile.List(k))) {
            listWasFull_ = true;
        }
    }
}

bool DriveWalk::ProgressStepAsksToStop(std::size_t index, std::size_t count) {
    try {
        return PctComplete::Instance().ModUserPercent(1, WalkPercent(index, count), "");
    } catch (const platform::Failure&) {
        return false;  // a failing progress step is passed over
    }
}

}  // namespace

void CookieMainForm::OKButton_Click() {
    NewUserTimer.SetEnabled(false);
    NewUserLabel.SetVisible(false);
    EnableSearchControls(*this, false);

    DriveWalk walk(*this);
    try {
        walk.Start();
    } catch (const platform::Failure&) {
        EnableSearchControls(*this, true);
        OKButton.SetFocus();  // back where the user tries again
        ProgramBox(platform::Shown(discovery_texts::kInvalidDrive));
        return;
    }
    walk.Run();

    PctComplete::Instance().ModUserPercent(2, 0, "");
    if (Globals::CookieFileCount > 0) {
        CancelButton.SetCaption(platform::Shown(discovery_texts::kDone));
    }
    EnableSearchControls(*this, true);
    OKButton.SetFocus();  // disabling it took the focus away for the walk
    ShowNumberFound();
    if (walk.ListWasFull()) {
        ProgramBox(platform::Shown(discovery_texts::kListFull));
    }
}
