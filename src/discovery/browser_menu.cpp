/*
 * Switches the search between two kinds of cookie file, keeping exactly one menu item checked and
 * FindFile's pattern in step with it.
 */
#include "app/cookie_main_form.h"

void CookieMainForm::MnuNetscape_Click() {
    MnuNetscape.SetChecked(true);
    MnuMicrosoft.SetChecked(false);
    FindFile.SetPattern("Cookies.txt");
}

void CookieMainForm::MnuMicrosoft_Click() {
    MnuNetscape.SetChecked(false);
    MnuMicrosoft.SetChecked(true);
    FindFile.SetPattern("emcook*.dat");
}
