#include "app/cookie_main_form.h"
#include "app/globals.h"

// Placeholders until the search panel lands.
namespace Globals {
void ShowSearchPanel() {}
}  // namespace Globals

void CookieMainForm::FindDrive_Change() {}
void CookieMainForm::CancelButton_Click() {}
void CookieMainForm::MnuSearch_Click() {}
