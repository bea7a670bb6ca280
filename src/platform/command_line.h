#pragma once
// The program's options, read before the toolkit starts (so that they work
// without a display), and the data folder they may choose.
//
//   --data-folder DIR   keep Paths.txt and CPrefs.txt in DIR (also --data-folder=DIR)
//   --desktop           keep them in DesktopDataFolder()
//   --list              print what a cut pass would handle, without a window
//   --cut               run one silent cut pass without a window
//   --autostart         the window as started at log-in: minimised, its start-up
//                       cut told in a desktop notification (window only)
//   --help (-h), --version   say how to use the program, or which one it is
//   --                  ends the options (the program takes no operands)
//
// Without options the program keeps its files in the folder it was started from.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class Command { Window, List, Cut, Help, Version };

struct CommandLine {
    Command command = Command::Window;
    // The folder to work in (native path), when an option chose one.
    std::optional<std::string> dataFolder;
    // --desktop: the folder is the desktop's data folder, found when entered.
    bool desktopFolder = false;
    // --autostart: started with the desktop session.
    bool autostart = false;
};

// A command line the program does not understand; what() is one line for the
// user ("unknown option '--frobnicate'").
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& reason) : std::runtime_error(reason) {}
};

// Reads the arguments after the program's name. Throws UsageError: an unknown
// option, a value missing or not wanted, an option given twice, a folder
// chosen two ways, any argument that is not an option, anything after "--",
// --autostart with --list or --cut.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The arguments of main() after the program's name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// ${XDG_DATA_HOME:-$HOME/.local/share}/crumbsweep (an XDG_DATA_HOME that is
// not an absolute path is ignored). Throws Failure when neither names a folder.
std::string DesktopDataFolder();

// The folder the command line chose: --data-folder's, the desktop's, or
// nullopt (stay where the program was started). Throws Failure as
// DesktopDataFolder().
std::optional<std::string> ChosenDataFolder(const CommandLine& commandLine);

enum class MissingFolder { Make, Leave };

// Makes folder the working directory, creating it and any missing parent
// (readable by the user alone) first; with MissingFolder::Leave a folder that
// does not exist is not made, and false is returned. Throws Failure with a
// reason the user can act on when it cannot be made or entered.
bool EnterDataFolder(const std::string& folder, MissingFolder missing = MissingFolder::Make);

}  // namespace platform
