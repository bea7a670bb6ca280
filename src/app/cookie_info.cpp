#include "app/cookie_main_form.h"

namespace {

constexpr const char* kWhatACookieIs =
    "A 'Cookie' or Client-side persistent information is (aside from the obvious, tasty morsel) "
    "data that is stored on your computer's hard-drive, and is placed there by your browser "
    "at the request of a web site.  The site asks your browser to keep a small piece of "
    "information about you, so that the next time you visit it knows something about you "
    "already.  Any web site you connect to can read this information, and that is the "
    "security concern for many people.";

constexpr const char* kWhyTheyConcern =
    "In all fairness, Cookies appear to have been made by web browser manufacturers in order to "
    "make your browsing experience more efficient.  But information like this is easily turned "
    "into money, so the draw to use it as marketing information about your preferences and "
    "interests is very strong.";

constexpr const char* kWhatToDo =
    "This is a somewhat benign use, but there are many uses for this information which are much "
    "less so.  If you are concerned about this breach of privacy, the best remedy is simply to "
    "cut the cookies that are stored on your computer.  That is what Crumbsweep does, and it "
    "also shows you, to some extent, what the information was.";

}  // namespace

void CookieMainForm::ShowCookieInfo() {
    const std::string paragraphBreak = "\r\n\r\n";
    CookieInfoText.SetText(std::string(kWhatACookieIs) + paragraphBreak + kWhyTheyConcern +
                           paragraphBreak + kWhatToDo);
}
