#include "app/cookie_main_form.h"

// Placeholder until the cut pass lands.
void CookieMainForm::CutCookies(bool /*ShowMessage*/) {}

void CookieMainForm::MnuCut_Click() {}
