// The folder the program keeps its files in, when an option chose one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"

namespace platform {

namespace {

// Each folder on the way to folder, itself last: "a/b/c" gives "a", "a/b", "a/b/c".
std::vector<std::string> FoldersOnTheWay(const std::string& folder) {
    std::vector<std::string> folders;
    for (std::size_t end = folder.find('/', 1); end != std::string::npos;
         end = folder.find('/', end + 1)) {
        if (folder[end - 1] != '/') {
            folders.push_back(folder.substr(0, end));
        }
    }
    folders.push_back(folder);
    return folders;
}

void MakeFolder(const std::string& folder) {
    // Kept private, as the freedesktop rules ask of a data folder made for the user.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        posix::ThrowSystemFailure(platform_texts::kCannotMake, folder);
    }
}

}  // namespace

std::string DesktopDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/crumbsweep";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/crumbsweep";
    }
    throw Failure(Shown(platform_texts::kNoDataHome));
}

std::optional<std::string> ChosenDataFolder(const CommandLine& commandLine) {
    if (commandLine.desktopFolder) {
        return DesktopDataFolder();
    }
    return commandLine.dataFolder;
}

bool EnterDataFolder(const std::string& folder, MissingFolder missing) {
    if (missing == MissingFolder::Leave) {
        struct stat status {};
        if (stat(folder.c_str(), &status) != 0 && errno == ENOENT) {
            return false;
        }
    } else {
        for (const std::string& onTheWay : FoldersOnTheWay(folder)) {
            MakeFolder(onTheWay);
        }
    }
    if (chdir(folder.c_str()) != 0) {
        posix::ThrowSystemFailure(platform_texts::kCannotEnter, folder);
    }
    return true;
}

}  // namespace platform
