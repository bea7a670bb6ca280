#include "app/command_line_replies.h"

#include <iostream>
#include <optional>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/failure.h"

#ifndef CRUMBSWEEP_VERSION
#define CRUMBSWEEP_VERSION "unknown"
#endif

namespace {

constexpr const char* kHelp =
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
    "See crumbsweep(1).\n";

void ShowFolderFailure(const std::string& message, bool forTheWindow) {
    std::cerr << message << '\n';
    if (!forTheWindow || !platform::DisplayAvailable()) {
        return;
    }
    int argc = 1;
    char name[] = "crumbsweep";
    char* argv[] = {name, nullptr};
    platform::Application application(argc, argv, "Crumbsweep");
    platform::MsgBox(message, platform::Buttons::Ok, std::string("Crumbsweep"));
}

}  // namespace

int PrintHelp() {
    std::cout << kHelp;
    return 0;
}

int PrintVersion() {
    std::cout << "crumbsweep " CRUMBSWEEP_VERSION "\n";
    return 0;
}

int ReportUsageError(const std::string& reason) {
    std::cerr << "crumbsweep: " << reason << " (crumbsweep --help says how to use it)\n";
    return 2;
}

DataFolder EnterChosenDataFolder(const platform::CommandLine& commandLine) {
    const bool forTheWindow = commandLine.command == platform::Command::Window;
    std::optional<std::string> folder;
    try {
        folder = platform::ChosenDataFolder(commandLine);
        if (folder &&
            !platform::EnterDataFolder(*folder, forTheWindow ? platform::MissingFolder::Make
                                                             : platform::MissingFolder::Leave)) {
            return DataFolder::Missing;
        }
        return DataFolder::Entered;
    } catch (const platform::Failure& failure) {
        const std::string where = folder ? " in " + *folder : "";
        ShowFolderFailure("Crumbsweep cannot keep its files" + where + ": " + failure.what() + ".",
                          forTheWindow);
        return DataFolder::Unusable;
    }
}
