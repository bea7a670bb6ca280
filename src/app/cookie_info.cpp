/*
 * Fills the information field with three paragraphs in fixed order, parted by an empty line, none
 * after the last.
 */
#include "app/app_texts.h"
#include "app/cookie_main_form.h"
#include "platform/texts.h"

void CookieMainForm::ShowCookieInfo() {
    const std::string paragraphBreak = "\r\n\r\n";
    CookieInfoText.SetText(platform::Shown(app_texts::kWhatACookieIs) + paragraphBreak +
                           platform::Shown(app_texts::kWhyTheyConcern) + paragraphBreak +
                           platform::Shown(app_texts::kWhatToDo));
}
