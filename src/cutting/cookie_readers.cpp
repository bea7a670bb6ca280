#include "app/cookie_main_form.h"

// Placeholder until the cookie file readers land.
bool CookieMainForm::ReadAndDisplayData(const std::string& /*CookieFile*/) { return false; }

void CookieMainForm::DecodeAndDisplay(const std::string& /*LineOfCookie*/, bool /*IsNetscape*/) {}
