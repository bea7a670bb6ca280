/*
 * Holds the state shared across the program and the pointer to the main window, which the form
 * sets and clears through RegisterMainForm. AppendCookieFile fills the slots without gaps, and
 * CookieFileCount marks where the used ones end.
 */
#include "app/globals.h"

#include "app/cookie_main_form.h"
#include "app/main_form_registry.h"
#include "app/testing_hooks.h"
#include "platform/failure.h"

namespace {
CookieMainForm* theMainForm = nullptr;
}

void RegisterMainForm(CookieMainForm* form) {
    theMainForm = form;
}

namespace Globals {

std::array<std::string, kCookieFileSlots> CookieFiles;
std::int16_t CookieFileCount = 0;
std::string PathsFile;
std::string PrefsFile;
std::string KeepFile;
bool CancelRequested = false;
bool Scrambled = false;
bool AutoCut = false;
std::int16_t CutPeriod = 0;

void ResetForTests() {
    for (std::string& path : CookieFiles) {
        path.clear();
    }
    CookieFileCount = 0;
    PathsFile.clear();
    PrefsFile.clear();
    KeepFile.clear();
    CancelRequested = false;
    Scrambled = false;
    AutoCut = false;
    CutPeriod = 0;
}

bool AppendCookieFile(const std::string& path) {
    // With 101 slots the last path goes to index 100; at a count of 101 nothing is stored.
    if (CookieFileCount < 0 || static_cast<std::size_t>(CookieFileCount) >= kCookieFileSlots) {
        return false;
    }
    CookieFiles[static_cast<std::size_t>(CookieFileCount)] = path;
    ++CookieFileCount;
    return true;
}

CookieMainForm& MainForm() {
    // Null before the form's constructor finishes and after its destructor runs.
    if (theMainForm == nullptr) {
        throw platform::Failure("the main window does not exist");
    }
    return *theMainForm;
}

}  // namespace Globals
