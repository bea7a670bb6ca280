#include "app/cookie_main_form.h"

// The start-up sequence after the window is shown. Until the stored list, the
// preferences and the first run are in place, a start ends here.
void CookieMainForm::StartupSequence() {}

bool CookieMainForm::GetRegisteredCookies() {
    return false;
}

void CookieMainForm::NewUserTimer_Timer() {
    NewUserLabel.SetVisible(!NewUserLabel.Visible());
}
