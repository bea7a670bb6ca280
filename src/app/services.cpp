#include <cmath>

#include "app/app_texts.h"
#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "platform/window.h"

namespace Globals {

void CenterForm(platform::Window& window) {
    const double left = (platform::ScreenWidth() - window.OuterWidth()) / 2.0;
    const double top = (platform::ScreenHeight() - window.OuterHeight()) / 2.0;
    window.Move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
    platform::DoEvents();
}

bool FileReadable(const std::string& path) {
    bool readable = false;
    try {
        platform::TextFileReader reader(path);
        // A first line exists once any character does; reading it whole could
        // take a long line (or a huge one-line file) for nothing.
        readable = !reader.AtEnd();
        reader.Close();
    } catch (const platform::Failure&) {
        readable = false;
    }
    platform::DoEvents();
    return readable;
}

}  // namespace Globals

void CookieMainForm::ShowNumberFound() {
    CookieNumberLabel.SetCaption(
        Globals::CookieFileCount > 0 ? platform::Shown(app_texts::kCookiesFound) : "");
}
