// The preferences store as the program uses it: loaded into the globals at
// start-up, with the menus brought in line, and saved from them
// (prefs_file.h holds the file itself). Anything the load cannot read resets
// both preferences to their start-up defaults.

#include <iostream>
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/texts.h"
#include "store/prefs_file.h"
#include "store/store_texts.h"

namespace {

void BringMenuInLine(CookieMainForm& form) {
    if (Globals::AutoCut) {
        form.MnuAutoCut.SetChecked(true);
    }
    if (Globals::CutPeriod != 0) {
        form.MnuSchedule_Click();
    }
}

// Scheduling is left off as well: with CutPeriod 0 it cannot be on, whatever
// ran before the failure.
void ResetToDefaults(CookieMainForm& form) {
    Globals::CutPeriod = 0;
    Globals::AutoCut = true;
    form.MnuSchedule.SetChecked(false);
    form.CutTimer.SetEnabled(false);
    platform::MsgBox(platform::Shown(store_texts::kPrefsReset), platform::Buttons::Ok,
                     std::nullopt);
    form.MnuAutoCut.SetChecked(true);
}

void ReportUnsavedPrefs(const platform::Failure& failure) {
    if (platform::EndSignalReceived()) {
        // Ended by a signal: nobody may be there to answer a box.
        std::cerr << "crumbsweep: "
                  << platform::Shown(store_texts::kPrefsUnsavedOnStderr,
                                     {Globals::PrefsFile, failure.what()})
                  << '\n';
        return;
    }
    ProgramBox(platform::Shown(store_texts::kPrefsUnsaved, {Globals::PrefsFile, failure.what()}));
}

}  // namespace

namespace Globals {

void SavePrefs() {
    try {
        WritePrefsFile(PrefsFile, CutPeriod, AutoCut);
    } catch (const platform::Failure& failure) {
        ReportUnsavedPrefs(failure);
    }
}

void LoadPrefs() {
    CookieMainForm& form = MainForm();
    try {
        ReadPrefsFile(PrefsFile, CutPeriod, AutoCut);
        BringMenuInLine(form);
    } catch (const platform::Failure&) {
        ResetToDefaults(form);
    }
}

}  // namespace Globals
