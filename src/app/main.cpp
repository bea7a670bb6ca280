#include "app/command_line_replies.h"
#include "app/cookie_main_form.h"
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/events.h"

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
        case platform::Command::Window:
            break;
    }
    if (!EnterChosenDataFolder(commandLine)) {
        return 1;
    }
    // The options are the program's own: the toolkit sees none of them.
    int toolkitArgc = 1;
    platform::Application application(toolkitArgc, argv, "Crumbsweep");
    CookieMainForm mainForm;
    platform::EndOnSignals([&mainForm] { mainForm.Form.Unload(); });
    platform::RunHandler("Starting Crumbsweep", [&] { mainForm.Form_Load(); });
    if (!mainForm.Form.Visible()) {
        mainForm.Form.Show();  // a start that failed early still leaves a window to quit
    }
    return application.Run();
}
