#include <optional>

#include "app/app_texts.h"
#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "cutting/keep_list.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"

namespace {

// The folder the program was started from, or nothing when it can no longer
// be read (it was deleted after the start, for instance).
std::optional<std::string> StartFolder() {
    try {
        return Globals::StoreFolder();
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

}  // namespace

std::string Globals::StoreFolder() {
    return platform::WithTrailingSeparator(platform::WorkingDirectory());
}

void CookieMainForm::Form_Load() {
    const std::optional<std::string> directory = StartFolder();
    // Without a folder the store paths stay empty: nothing is read, and every
    // save reports that it could not be made.
    if (directory) {
        Globals::PrefsFile = *directory + "CPrefs.txt";
        Globals::PathsFile = *directory + "Paths.txt";
        Globals::KeepFile = *directory + kKeepFileName;
        platform::RemoveInterruptedSaves(Globals::PathsFile);
        platform::RemoveInterruptedSaves(Globals::PrefsFile);
        platform::RemoveInterruptedSaves(Globals::KeepFile);
        platform::RemoveStaleDatabaseCopies();
    }
    Globals::CenterForm(Form);
    ShowCookieInfo();
    if (StartedAtLogin) {
        Form.ShowMinimised();
    } else {
        Form.Show();
    }
    Form.WaitUntilOnScreen();  // every message of the start-up appears in front of it
    TempFileList.SetFocus();   // a normal start leaves the keyboard on the domain list
    if (!directory) {
        ProgramBox(platform::Shown(app_texts::kStartFolderUnreadable));
    }
    StartupSequence();
}
