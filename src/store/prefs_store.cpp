// The preferences store as the program uses it: loaded into the globals at
// start-up, with the menus brought in line, and saved from them
// (prefs_file.h holds the file itself). Anything the load cannot read resets
// both preferences to their start-up defaults.

#include <iostream>
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "store/prefs_file.h"

namespace {

const std::string kResetMessage =
    "There was an error in getting your preferences... they have been reset to startup "
    "defaults.";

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
    platform::MsgBox(kResetMessage, platform::Buttons::Ok, std::nullopt);
    form.MnuAutoCut.SetChecked(true);
}

void ReportUnsavedPrefs(const platform::Failure& failure) {
    const std::string text =
        "The preferences could not be saved in " + Globals::PrefsFile + ".\r" + failure.what();
    if (platform::EndSignalReceived()) {
        // Ended by a signal: nobody may be there to answer a box.
        std::cerr << "crumbsweep: The preferences could not be saved in " << Globals::PrefsFile
                  << ": " << failure.what() << '\n';
        return;
    }
    platform::MsgBox(text, platform::Buttons::Ok, std::string("Crumbsweep"));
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
