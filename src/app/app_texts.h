/*
 * Holds the program's wording as compile-time constants, so that code elsewhere names a text
 * instead of spelling it out. Each constant wraps a literal, marked with the context "App", in one
 * shared type, and becomes a string only when a caller passes it to platform::Shown, with a list
 * of values if the text has %1 or %2. The texts carry their own layout: ampersands in menu
 * captions, lone carriage returns in boxes, line feeds in the help. Some of them quote a menu
 * caption or state an exit status, so they have to change together with what they describe.
 */
#pragma once
// The texts of the main window, the start-up, the About box and the command
// line's replies (--help, usage errors). Shown through platform::Shown.

#include "platform/texts.h"

namespace app_texts {

// The array itself is the template argument of Text, which takes an object with static storage,
// not a string literal. Being inline, it is one object for the whole program, so Text is the same
// type in every source file that includes this header. Its value has to stay equal to the first
// argument of the CS_TEXT calls below.
inline constexpr char kTextContext[] = "App";
using Text = platform::Text<kTextContext>;

// The main window's captions and menus.
inline constexpr Text kBannerCaption{CS_TEXT("App", "Dunmoral Software")};
// The colon leads into the paragraphs that ShowCookieInfo puts together.
inline constexpr Text kInformationCaption{CS_TEXT("App", "Some Cookie Information:")};
inline constexpr Text kSitesCaption{CS_TEXT("App", "Notes found on where you've been:")};
inline constexpr Text kBannerName{CS_TEXT("App", "Crumbsweep banner")};
// By the usual menu convention the ampersand is not shown but marks the next letter as the access
// key, here F. Keys need to differ only among entries seen together: File, Cutting Options,
// Browser and About take F, C, B and A.
inline constexpr Text kFileMenu{CS_TEXT("App", "&File")};
// kSettingsMessage quotes this caption and the File menu's without their ampersands, so a new
// wording here has to be repeated there.
inline constexpr Text kSearchItem{CS_TEXT("App", "&Search Drives Now")};
inline constexpr Text kExitItem{CS_TEXT("App", "E&xit")};
inline constexpr Text kOptionsMenu{CS_TEXT("App", "&Cutting Options")};
// C is also the key of the Cutting Options caption. An entry inside a menu and a caption on the
// bar do not compete, so both can keep it.
inline constexpr Text kCutItem{CS_TEXT("App", "&Cut Cookies Now")};
inline constexpr Text kAutoCutItem{CS_TEXT("App", "&Auto-Cut Cookies on Startup")};
inline constexpr Text kScheduleItem{CS_TEXT("App", "&Scheduled Cutting")};
inline constexpr Text kKeepItem{CS_TEXT("App", "Sites to &Keep\u2026")};
inline constexpr Text kBrowserMenu{CS_TEXT("App", "&Browser")};
// The digit is the key because the two Navigator entries share all their letters: 1 picks this
// one, 2 the next.
inline constexpr Text kNavigator1Item{CS_TEXT("App", "Navigator &1")};
inline constexpr Text kNavigator2Item{CS_TEXT("App", "Navigator &2")};
inline constexpr Text kAboutMenu{CS_TEXT("App", "&About")};
// The same words as kBannerCaption, but kept apart because of the ampersand, which belongs in a
// menu entry and not in a plain caption.
inline constexpr Text kDunmoralItem{CS_TEXT("App", "&Dunmoral Software")};
inline constexpr Text kKeepSiteItem{CS_TEXT("App", "&Keep This Site")};
// Has no %1, so a count has to be joined on by the caller; "(s)" lets the one wording serve 1 as
// well as 20.
inline constexpr Text kCookiesFound{CS_TEXT("App", "Cookie(s) found.")};

// What a failure box names as the task that could not be finished.
inline constexpr Text kStartingTask{CS_TEXT("App", "Starting Crumbsweep")};
// A noun phrase with no full stop, like its neighbours, because it stands as a name inside a
// failure box.
inline constexpr Text kScheduledCuttingTask{CS_TEXT("App", "Scheduled cutting")};
inline constexpr Text kBlinkingTask{CS_TEXT("App", "Blinking the search hint")};

// The three paragraphs of the cookie information.
inline constexpr Text kWhatACookieIs{CS_TEXT(
    "App",
    "A 'Cookie' or Client-side persistent information is (aside from the obvious, tasty morsel) "
    "data that is stored on your computer's hard-drive, and is placed there by your browser "
    "at the request of a web site.  The site asks your browser to keep a small piece of "
    "information about you, so that the next time you visit it knows something about you "
    "already.  Any web site you connect to can read this information, and that is the "
    "security concern for many people.")};
// The compiler joins the pieces with nothing between them, so each piece but the last ends in its
// own blank; without it "order to" and "make" would run together. There are no line breaks inside
// or at the end, as ShowCookieInfo adds those between paragraphs.
inline constexpr Text kWhyTheyConcern{CS_TEXT(
    "App",
    "In all fairness, Cookies appear to have been made by web browser manufacturers in order to "
    "make your browsing experience more efficient.  But information like this is easily turned "
    "into money, so the draw to use it as marketing information about your preferences and "
    "interests is very strong.")};
// "This" refers to the marketing use at the end of kWhyTheyConcern, so the paragraph makes sense
// only straight after it.
inline constexpr Text kWhatToDo{CS_TEXT(
    "App",
    "This is a somewhat benign use, but there are many uses for this information which are much "
    "less so.  If you are concerned about this breach of privacy, the best remedy is simply to "
    "cut the cookies that are stored on your computer.  That is what Crumbsweep does, and it "
    "also shows you, to some extent, what the information was.")};

// Boxes of the start-up. Lines are joined by a lone carriage return; an empty
// line is two in a row.
inline constexpr Text kSettingsMessage{
    CS_TEXT("App",
            "Your registry has pointed to some cookies.  If the registry\r"
            "is correct then this should suffice.  However, you may\r"
            "wish to have Crumbsweep search the drives thoroughly.\r"
            "To do this, choose 'Search Drives Now' from the 'File' menu.")};
inline constexpr Text kWelcomeMessage{
    CS_TEXT("App",
            "Welcome!\r"
            "\r"
            "Crumbsweep will now search your drive for 'Cookies'.\r"
            "As this may take a bit of time, we have taken the liberty\r"
            "of including a description of Cookies, and some\r"
            "information on them.\r"
            "\r"
            "It is in the lower scroll box.")};
// One sentence without carriage returns, unlike the two texts above, so where its lines break is
// left to whatever shows it.
inline constexpr Text kStartFolderUnreadable{
    CS_TEXT("App",
            "The folder Crumbsweep was started from cannot be read, so the cookie files it finds "
            "and its preferences cannot be kept.")};

// Thirteen lines; lines 3, 6 and 10 are empty.
inline constexpr Text kAboutMessage{
    CS_TEXT("App",
            "Thank you for using Crumbsweep!\r"
            "Crumbsweep is made by Dunmoral Software.\r"
            "\r"
            "Please feel free to get in touch at any time with reports\r"
            "of faults, suggestions, or new orders.\r"
            "\r"
            "crumbsweep@dunmoral.example\r"
            "or\r"
            "https://dunmoral.example/crumbsweep\r"
            "\r"
            "Dunmoral Software, 12 Biscuit Lane\r"
            "           Crumbleton CR1 2SW\r"
            "           Nowhereshire")};

// The command line's replies. %1 is the data folder, %2 (or %1) the reason.
inline constexpr Text kFolderUnusableIn{
    CS_TEXT("App", "Crumbsweep cannot keep its files in %1: %2.")};
// For a failure that comes before a folder is known. The reason is %1 here but %2 in
// kFolderUnusableIn, so swapping the two texts means changing the argument list in
// EnterChosenDataFolder too.
inline constexpr Text kFolderUnusable{CS_TEXT("App", "Crumbsweep cannot keep its files: %1.")};
// %1 is what is wrong with the options.
inline constexpr Text kUsageError{CS_TEXT("App", "%1 (crumbsweep --help says how to use it)")};
// PrintHelp writes this as it stands, so the lines are broken by hand to fit 80 columns and the
// last one brings its own \n. Backslashes that the user should see are doubled: "\\x20" prints as
// \x20, whereas a single backslash would put a real blank there. The statuses listed are promises
// to scripts: 0 and 2 are returned by PrintHelp and ReportUsageError, so a change in either place
// needs the other.
inline constexpr Text kHelp{
    CS_TEXT("App",
            "Usage: crumbsweep [--autostart] [--data-folder DIR | --desktop] [--]\n"
            "       crumbsweep --list | --cut [--data-folder DIR | --desktop] [--]\n"
            "       crumbsweep --help | --version\n"
            "\n"
            "Finds the cookie files on the drives you pick, shows the sites they name and\n"
            "deletes them. Crumbsweep keeps the list of cookie files it knows (Paths.txt)\n"
            "and its preferences (CPrefs.txt) in the folder it is started from, unless an\n"
            "option chooses another.\n"
            "\n"
            "Options:\n"
            "  --list             print, without a window, what a cut would do; deletes\n"
            "                     nothing\n"
            "  --cut              cut once without a window, as scheduled cutting does, and\n"
            "                     print what became of each file, then \"N files deleted\"\n"
            "                     (\", M rewritten\" when a keep list made it rewrite M)\n"
            "  --data-folder DIR  keep the files in DIR, made if missing (--list and --cut\n"
            "                     leave a missing one unmade: nothing is known there)\n"
            "  --desktop          keep them in $XDG_DATA_HOME/crumbsweep\n"
            "                     (~/.local/share/crumbsweep); the menu entry uses this\n"
            "  --autostart        start the window minimised, as at log-in: the start-up\n"
            "                     cut says what it did in a desktop notification instead of\n"
            "                     a box (a box when the desktop shows no notifications)\n"
            "  -h, --help         show this text and end\n"
            "  --version          show the version and end\n"
            "  --                 end of the options (no argument may follow)\n"
            "\n"
            "A window started on a data folder that a window already uses brings that\n"
            "window to the front and ends.\n"
            "\n"
            "--list and --cut print one line per file: STATE<TAB>PATH<TAB>SITES, PATH the\n"
            "file's own path, SITES its distinct sites separated by blanks. STATE is cut\n"
            "(read, then deleted), delete (a .dat file of the browser cookie folder),\n"
            "missing, unreadable (passed over; or where the cut stops: then the last\n"
            "line), pattern (a stored wildcard), rewrite or keep (a keep list, Keep.txt,\n"
            "keeps some of its cookies: SITES are taken out, or for keep the file is left\n"
            "whole; a fourth field, KEPT, names the sites kept), in-use (a running\n"
            "browser's store: not read, the last line) or, for --cut, failed (read but\n"
            "not deleted or rewritten; the last line). Control bytes, backslashes and\n"
            "bytes that are not UTF-8 are escaped (\\t \\r \\n \\\\ \\xHH; a blank in a site\n"
            "is \\x20).\n"
            "\n"
            "Exit status:\n"
            "  0  done\n"
            "  1  a cookie file could not be cut (a browser holds it), the list Paths.txt\n"
            "     cannot be read or none of its paths loads, the data folder cannot be\n"
            "     used, or no window can be opened (no reachable display)\n"
            "  2  the options are wrong\n"
            "  3  no cookie file is known yet (no Paths.txt, or an empty one): search\n"
            "     from the window first\n"
            "  4  a window or another cut is using the data folder; nothing was cut\n"
            "\n"
            "See crumbsweep(1).\n")};

}  // namespace app_texts
