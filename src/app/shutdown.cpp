// Shut-down: every way of ending the program (Exit, Ctrl+Q, the close box, a
// signal asking for the end) comes here through the window's Unload event.
#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/application.h"
#include "platform/events.h"

namespace {
// Set for good once the end is under way: SavePrefs can yield (while
// scrambling), and a request to end handled then must not start a second
// shut-down inside the first.
bool ending = false;
}  // namespace

void CookieMainForm::MnuExit_Click() {
    Form.Unload();
}

void CookieMainForm::Form_Unload() {
    if (ending) {
        return;
    }
    ending = true;
    // An end asked for while start-up is still reading the stores (a log-out
    // just after log-in, Exit while a long list is read) would put defaults
    // over the user's choices, so the file is left as it is until start-up has
    // read the preferences or, on a first run, set them.
    if (PreferencesKnown) {
        Globals::SavePrefs();
    }
    Globals::CookieFiles.fill(std::string());
    platform::EndProgram();
}
