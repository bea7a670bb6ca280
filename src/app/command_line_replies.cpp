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
    "Usage: crumbsweep [--data-folder DIR | --desktop]\n"
    "       crumbsweep --help | --version\n"
    "\n"
    "Finds the cookie files on the drives you pick, shows the sites they name and\n"
    "deletes them. Crumbsweep keeps the list of cookie files it knows (Paths.txt)\n"
    "and its preferences (CPrefs.txt) in the folder it is started from, unless an\n"
    "option chooses another.\n"
    "\n"
    "Options:\n"
    "  --data-folder DIR  keep the files in DIR, made if missing\n"
    "  --desktop          keep them in $XDG_DATA_HOME/crumbsweep\n"
    "                     (~/.local/share/crumbsweep); the menu entry uses this\n"
    "  --help             show this text and end\n"
    "  --version          show the version and end\n";

void ShowFolderFailure(const std::string& message) {
    std::cerr << message << '\n';
    if (!platform::DisplayAvailable()) {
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

bool EnterChosenDataFolder(const platform::CommandLine& commandLine) {
    std::optional<std::string> folder;
    try {
        folder = platform::ChosenDataFolder(commandLine);
        if (folder) {
            platform::EnterDataFolder(*folder);
        }
        return true;
    } catch (const platform::Failure& failure) {
        const std::string where = folder ? " in " + *folder : "";
        ShowFolderFailure("Crumbsweep cannot keep its files" + where + ": " + failure.what() + ".");
        return false;
    }
}
