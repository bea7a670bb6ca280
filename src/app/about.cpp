/*
 * Shows the thank-you and contact text in a program box.
 */
#include "app/app_texts.h"
#include "app/cookie_main_form.h"
#include "app/program_box.h"
#include "platform/texts.h"

void CookieMainForm::MnuDunmoral_Click() {
    ProgramBox(platform::Shown(app_texts::kAboutMessage));
}
