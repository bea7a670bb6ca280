#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/events.h"

void CookieMainForm::MnuExit_Click() {
    Form.Unload();
}

void CookieMainForm::Form_Unload() {
    Globals::SavePrefs();
    Globals::CookieFiles.fill(std::string());
    platform::EndProgram();
}
