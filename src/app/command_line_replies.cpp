/*
 * Answers the options that need no window and enters the data folder before the rest starts.
 * Replies asked for go to stdout, complaints to stderr, so a script reading --list gets no error
 * text mixed in.
 */
#include "app/command_line_replies.h"

#include <iostream>
#include <optional>

#include "app/app_texts.h"
#include "app/program_box.h"
#include "platform/application.h"
#include "platform/failure.h"
#include "platform/texts.h"

#ifndef CRUMBSWEEP_VERSION
#define CRUMBSWEEP_VERSION "unknown"
#endif

namespace {

void ShowFolderFailure(const std::string& message, bool forTheWindow) {
    std::cerr << message << '\n';
    if (!forTheWindow || !platform::DisplayAvailable()) {
        return;
    }
    // Stands in for main's arguments: a writable name and a closing null, which argc leaves
    // uncounted. The Application has to exist before the box opens.
    int argc = 1;
    char name[] = "crumbsweep";
    char* argv[] = {name, nullptr};
    platform::Application application(argc, argv, kProgramName);
    ProgramBox(message);
}

}  // namespace

int PrintHelp() {
    std::cout << platform::Shown(app_texts::kHelp);
    return 0;
}

int PrintVersion() {
    std::cout << "crumbsweep " CRUMBSWEEP_VERSION "\n";
    return 0;
}

int ReportUsageError(const std::string& reason) {
    std::cerr << "crumbsweep: " << platform::Shown(app_texts::kUsageError, {reason}) << '\n';
    return 2;
}

DataFolder EnterChosenDataFolder(const platform::CommandLine& commandLine) {
    const bool forTheWindow = commandLine.command == platform::Command::Window;
    // Declared outside the try so the handler can tell the failures apart: still empty if choosing
    // failed, set if entering did.
    std::optional<std::string> folder;
    try {
        folder = platform::ChosenDataFolder(commandLine);
        // With no folder chosen, nothing is entered and the current one serves.
        if (folder &&
            !platform::EnterDataFolder(*folder, forTheWindow ? platform::MissingFolder::Make
                                                             : platform::MissingFolder::Leave)) {
            return DataFolder::Missing;
        }
        return DataFolder::Entered;
    } catch (const platform::Failure& failure) {
        ShowFolderFailure(
            folder ? platform::Shown(app_texts::kFolderUnusableIn, {*folder, failure.what()})
                   : platform::Shown(app_texts::kFolderUnusable, {failure.what()}),
            forTheWindow);
        return DataFolder::Unusable;
    }
}
