// The start-up sequence after the window is shown: a normal start with a
// known list, or a first run that looks for hints and, without one, guides
// the user through a first search.

#include <string>

#include "app/app_texts.h"
#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "cutting/folder_sites.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/texts.h"

namespace {

// The entry that stands for the browser cookie folder's files.
const std::string kBrowserCookieEntry = kBrowserCookieFolder + "*.dat";

// Any ordinary file counts, whatever its name. A folder that is missing, or
// that fails while it is listed, holds none.
bool BrowserCookieFolderHoldsAFile() {
    try {
        return platform::FirstMatchingFile(kBrowserCookieFolder).has_value();
    } catch (const platform::Failure&) {
        return false;
    }
}

}  // namespace

void CookieMainForm::StartupSequence() {
    if (Globals::LoadPaths()) {
        DunmoralPicture.SetVisible(true);
        Globals::LoadPrefs();
        PreferencesKnown = true;
    } else {
        StartFirstRun();
        Globals::SavePaths();
    }
    if (Globals::CookieFileCount > 0 && Globals::AutoCut) {
        notifyNextCut_ = StartedAtLogin;
        CutCookies(true);
        MnuCut.SetEnabled(true);
        MnuSearch.SetEnabled(true);
    }
}

void CookieMainForm::StartFirstRun() {
    Globals::CutPeriod = 0;
    Globals::AutoCut = true;
    MnuAutoCut.SetChecked(true);
    PreferencesKnown = true;
    if (GetRegisteredCookies()) {
        ProgramBox(platform::Shown(app_texts::kSettingsMessage));
        DunmoralPicture.SetVisible(true);
    } else {
        GuideFirstSearch();
    }
}

// Runs the user's first search: the panel stays open, with every enabled menu
// item working, until the user closes it.
void CookieMainForm::GuideFirstSearch() {
    MnuCut.SetEnabled(false);
    MnuSearch.SetEnabled(false);
    NewUserTimer.SetEnabled(true);
    NewUserLabel.SetVisible(true);
    if (Form.Minimised()) {
        Form.BringToFront();  // started at log-in: the search needs the window
    }
    ProgramBox(platform::Shown(app_texts::kWelcomeMessage));
    Globals::ShowSearchPanel();
    platform::WaitUntilHidden(CancelButton);
    ShowNumberFound();
}

// Only called while the list is empty, so it fills two entries at most. A
// named file that cannot be read is listed all the same; it is simply no hint.
bool CookieMainForm::GetRegisteredCookies() {
    bool found = false;
    const std::string named = platform::ReadSetting("Netscape", "Cookies", "Cookie File");
    if (!named.empty()) {
        Globals::AppendCookieFile(named);
        if (Globals::FileReadable(named)) {
            found = true;
        }
    }
    if (BrowserCookieFolderHoldsAFile()) {
        found = true;
        Globals::AppendCookieFile(kBrowserCookieEntry);
    }
    return found;
}

// Blinks on screen; a screen reader hears of the hint once, not at every blink.
void CookieMainForm::NewUserTimer_Timer() {
    NewUserLabel.SetVisibleUnannounced(!NewUserLabel.Visible());
}
