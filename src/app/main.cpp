#include <exception>
#include <iostream>

#include "app/app_texts.h"
#include "app/command_line_replies.h"
#include "app/cookie_main_form.h"
#include "app/program_box.h"
#include "cutting/cutting_commands.h"
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/events.h"
#include "platform/folder_lock.h"
#include "platform/texts.h"
#include "platform/window.h"
#include "platform/window_claim.h"

namespace {

// --list and --cut: no window, no display needed. What no step expects (memory
// running out, above all) ends the command with a line on stderr, not an abort.
int RunWithoutWindow(char** argv, platform::Command command) {
    int toolkitArgc = 1;
    platform::Application application(toolkitArgc, argv, kProgramName, platform::Screen::None);
    try {
        return command == platform::Command::Cut ? CutCommand() : ListCommand();
    } catch (const std::exception& error) {
        std::cerr << "crumbsweep: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseUsersLanguage();  // before the first text, a usage error's included
    platform::CommandLine commandLine;
    try {
        commandLine = platform::ParseCommandLine(platform::ArgumentsOf(argc, argv));
    } catch (const platform::UsageError& error) {
        return ReportUsageError(error.what());
    }
    switch (commandLine.command) {
        case platform::Command::Help:
            return PrintHelp();
        case platform::Command::Version:
            return PrintVersion();
        case platform::Command::List:
        case platform::Command::Cut:
        case platform::Command::Window:
            break;
    }
    switch (EnterChosenDataFolder(commandLine)) {
        case DataFolder::Unusable:
            return 1;
        case DataFolder::Missing:
            return ReportNoCookieFiles();
        case DataFolder::Entered:
            break;
    }
    if (commandLine.command != platform::Command::Window) {
        return RunWithoutWindow(argv, commandLine.command);
    }
    // The options are the program's own: the toolkit sees none of them.
    int toolkitArgc = 1;
    platform::Application application(toolkitArgc, argv, kProgramName);
    // One window per data folder: a second start brings the first to the
    // front and ends, having changed nothing.
    platform::WindowClaim claim = platform::WindowClaim::Take();
    if (!claim.Held()) {
        if (claim.AskHolderToComeToFront()) {
            return 0;
        }
        claim.WaitAndTake();
    }
    // Held until the program ends: a cut from the command line leaves the folder alone.
    platform::FolderLock lock = platform::FolderLock::SharedForWindow();
    // Started while a cut had the folder alone: the lock is taken once it ends.
    platform::Timer lockRetry(250);
    lockRetry.OnTimer = [&] { lockRetry.SetEnabled(!lock.TakeIfFree()); };
    lockRetry.SetEnabled(lock.Pending());
    CookieMainForm mainForm;
    mainForm.StartedAtLogin = commandLine.autostart;
    claim.AnswerRequests([&mainForm] { mainForm.Form.BringToFront(); });
    platform::EndOnSignals([&mainForm] { mainForm.Form.Unload(); });
    platform::RunHandler(platform::Shown(app_texts::kStartingTask), [&] { mainForm.Form_Load(); });
    if (!mainForm.Form.Visible()) {
        mainForm.Form.Show();  // a start that failed early still leaves a window to quit
    }
    return application.Run();
}
