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
    "Usage: crumbsweep [--list | --cut] [--data-folder DIR | --desktop]\n"
    "       crumbsweep --help | --version\n"
    "\n"
    "Finds the cookie files on the drives you pick, shows the sites they name and\n"
    "deletes them. Crumbsweep keeps the list of cookie files it knows (Paths.txt)\n"
    "and its preferences (CPrefs.txt) in the folder it is started from, unless an\n"
    "option chooses another.\n"
    "\n"
    "Options:\n"
    "  --list             print, without a window, what a cut would handle, one file\n"
    "                     a line: STATE<TAB>PATH<TAB>SITES, STATE one of cut, delete,\n"
    "                     missing, unreadable, pattern, in-use; deletes nothing\n"
    "  --cut              cut once without a window, as scheduled cutting does; print\n"
    "                     the sites found and the number of files deleted\n"
    "  --data-folder DIR  keep the files in DIR, made if missing (--list and --cut\n"
    "                     leave a missing one unmade: nothing is known there)\n"
    "  --desktop          keep them in $XDG_DATA_HOME/crumbsweep\n"
    "                     (~/.local/share/crumbsweep); the menu entry uses this\n"
    "  --help             show this text and end\n"
    "  --version          show the version and end\n"
    "\n"
    "Exit status: 0 done; 1 the data folder cannot be used, or a cookie file could\n"
    "not be cut (a browser holds it); 2 the options are wrong; 3 no cookie file is\n"
    "known yet (search from the window first); 4 a window or another cut is using\n"
    "the data folder.\n";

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
