/*
 * Names the temporary files that saves write beside their target, and removes those whose saving
 * process is gone. The name carries the target's name, the pid and an attempt number, so a later
 * run can read the pid back and ask the system whether that process still exists. ReplacedFile
 * settles which folder and name a save really concerns, and both the naming and the cleaning work
 * on that pair.
 */
#include "platform/posix/interrupted_saves.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::posix {

namespace {

std::string HiddenPrefix(const std::string& name) {
    return "." + name + ".new-";
}

// The pid of "<pid>-<attempt>", both plain decimal numbers; nullopt otherwise.
std::optional<pid_t> PidOfSuffix(std::string_view suffix) {
    // "123-4" gives 123. "-4" and "123-" fail here, and "12-3-4" fails in the loop below, since
    // its second dash is no digit.
    const std::size_t dash = suffix.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == suffix.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (i != dash && (suffix[i] < '0' || suffix[i] > '9')) {
            return std::nullopt;
        }
    }
    long long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        pid = pid * 10 + (suffix[i] - '0');
        // Tested after each digit, so the long long cannot overflow however long the suffix is.
        if (pid > INT_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<pid_t>(pid);
}

bool HasEnded(pid_t pid) {
    // Signal 0 only probes. Failure with another error, such as EPERM, means the process exists,
    // so its file stays. Pid 0 would address the whole process group and is ruled out first.
    return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

std::vector<std::string> LeftoversIn(int folder, const std::string& name) {
    std::vector<std::string> leftovers;
    UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.IsOpen() ? fdopendir(readable.Get()) : nullptr;
    if (listing == nullptr) {
        return leftovers;
    }
    readable.Release();
    const std::string prefix = HiddenPrefix(name);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.substr(0, prefix.size()) != prefix) {
            continue;
        }
        const std::optional<pid_t> pid = PidOfSuffix(entryName.substr(prefix.size()));
        if (pid && HasEnded(*pid)) {
            leftovers.emplace_back(entryName);
        }
    }
    closedir(listing);
    return leftovers;
}

}  // namespace

std::string HiddenNewName(const std::string& name, int attempt) {
    return HiddenPrefix(name) + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

WalkedPath ReplacedFile(const std::string& path) {
    WalkedPath file = WalkOrThrow(path, "cannot write");
    struct stat status {};
    if (!file.name.empty() &&
        fstatat(file.folder.Get(), file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
        // Saving through a link replaces the file it leads to and keeps the link. If the link
        // cannot be resolved or its target cannot be walked to, the link's own place is returned.
        if (char* real = realpath(file.native.c_str(), nullptr)) {
            const std::string target = real;
            std::free(real);
            if (WalkResult through = WalkToLastComponent(target); through.walked) {
                return std::move(*through.walked);
            }
        }
    }
    return file;
}

void RemoveInterruptedSavesIn(int folder, const std::string& name) {
    for (const std::string& leftover : LeftoversIn(folder, name)) {
        struct stat status {};
        // A folder or link that happens to bear such a name is left alone.
        if (fstatat(folder, leftover.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            unlinkat(folder, leftover.c_str(), 0);
        }
    }
}

}  // namespace platform::posix
