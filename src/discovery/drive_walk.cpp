#include "app/cookie_main_form.h"

// Placeholder until the drive walk lands.
void CookieMainForm::OKButton_Click() {}
