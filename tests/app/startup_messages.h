#pragma once
// The two messages of a first run, as the user reads them: lines joined by a
// lone carriage return, an empty line as two in a row.

namespace testing_support {

inline const char* const kSettingsMessage =
    "Your registry has pointed to some cookies.  If the registry\r"
    "is correct then this should suffice.  However, you may\r"
    "wish to have Crumbsweep search the drives thoroughly.\r"
    "To do this, choose 'Search Drives Now' from the 'File' menu.";

inline const char* const kWelcomeMessage =
    "Welcome!\r"
    "\r"
    "Crumbsweep will now search your drive for 'Cookies'.\r"
    "As this may take a bit of time, we have taken the liberty\r"
    "of including a description of Cookies, and some\r"
    "information on them.\r"
    "\r"
    "It is in the lower scroll box.";

}  // namespace testing_support
