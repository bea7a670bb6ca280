#include <iterator>

#include "app/cookie_main_form.h"
#include "platform/dialogs.h"

namespace {

// Thirteen lines, joined by a lone carriage return; lines 3, 6 and 10 are empty.
constexpr const char* kAboutLines[] = {
    "Thank you for using Crumbsweep!",
    "Crumbsweep is made by Dunmoral Software.",
    "",
    "Please feel free to get in touch at any time with reports",
    "of faults, suggestions, or new orders.",
    "",
    "crumbsweep@dunmoral.example",
    "or",
    "https://dunmoral.example/crumbsweep",
    "",
    "Dunmoral Software, 12 Biscuit Lane",
    "           Crumbleton CR1 2SW",
    "           Nowhereshire",
};

}  // namespace

void CookieMainForm::MnuDunmoral_Click() {
    std::string text = kAboutLines[0];
    for (std::size_t i = 1; i < std::size(kAboutLines); ++i) {
        text += '\r';
        text += kAboutLines[i];
    }
    platform::MsgBox(text, platform::Buttons::Ok, std::string("Crumbsweep"));
}
