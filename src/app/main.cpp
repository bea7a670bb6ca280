#include "app/command_line_replies.h"
#include "app/cookie_main_form.h"
#include "cutting/cutting_commands.h"
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/folder_lock.h"

namespace {

// --list and --cut: no window, no display needed.
int RunWithoutWindow(char** argv, platform::Command command) {
    int toolkitArgc = 1;
    platform::Application application(toolkitArgc, argv, "Crumbsweep", platform::Screen::None);
    return command == platform::Command::Cut ? CutCommand() : ListCommand();
}

}  // namespace

int main(int argc, char** argv) {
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
    // Held until the program ends: a cut from the command line leaves the folder alone.
    const platform::FolderLock lock = platform::FolderLock::SharedForWindow();
    // The options are the program's own: the toolkit sees none of them.
    int toolkitArgc = 1;
    platform::Application application(toolkitArgc, argv, "Crumbsweep");
    CookieMainForm mainForm;
    platform::EndOnSignals([&mainForm] { mainForm.Form.Unload(); });
    mainForm.Form_Load();
    return application.Run();
}
