#include "app/cookie_main_form.h"
#include "app/globals.h"

void CookieMainForm::MnuAutoCut_Click() {
    MnuAutoCut.SetChecked(!MnuAutoCut.Checked());
    Globals::AutoCut = MnuAutoCut.Checked();
}

// Placeholders until scheduled cutting lands.
void CookieMainForm::MnuSchedule_Click() {}

void CookieMainForm::CutTimer_Timer() {}
