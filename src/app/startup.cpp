#include "app/cookie_main_form.h"

// The start-up sequence after the window is shown. Until the stored list, the
// preferences and the first run are in place, a start ends as every kind of
// start does: with the banner shown.
void CookieMainForm::StartupSequence() {
    DunmoralPicture.SetVisible(true);
}

bool CookieMainForm::GetRegisteredCookies() {
    return false;
}

void CookieMainForm::NewUserTimer_Timer() {
    NewUserLabel.SetVisible(!NewUserLabel.Visible());
}
