/*
 * Names the short-lived files a save puts beside its target and clears away those whose process
 * has ended. The pid in the name ties the two together: HiddenNewName writes it, and
 * RemoveInterruptedSavesIn lists the folder, parses it back and asks the kernel whether that
 * process still exists. ReplacedFile settles which folder and name a save is about when the path
 * is a symbolic link.
 */
#include "platform/posix/files/interrupted_saves.h"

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

#include "platform/posix/walk/folder_entries.h"

namespace platform::posix {

namespace {

std::string HiddenPrefix(const std::string& name) {
    return "." + name + ".new-";
}

// The pid of "<pid>-<attempt>", both plain decimal numbers; nullopt otherwise.
std::optional<pid_t> PidOfSuffix(std::string_view suffix) {
    // "412-0" has its dash at 3 and passes; "-0", "412-" and "412" fail here, and "4-1-2" fails
    // below, where a second dash is not a digit.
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
        // Checked after each digit, so pid cannot overflow however long the number is:
        // "2147483648-0" gives nullopt.
        if (pid > INT_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<pid_t>(pid);
}

// Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM means it runs
// under another user. Pid 0 is ruled out because kill would take it for the caller's process
// group.
bool HasEnded(pid_t pid) {
    return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// Only collects the names, so that nothing is removed while the folder is still being listed.
std::vector<std::string> LeftoversIn(int folder, const std::string& name) {
    std::vector<std::string> leftovers;
    const std::string prefix = HiddenPrefix(name);
    VisitEntries(folder, [&](std::string_view entryName, const dirent&) {
        if (!entryName.starts_with(prefix)) {
            return;
        }
        const std::optional<pid_t> pid = PidOfSuffix(entryName.substr(prefix.size()));
        if (pid && HasEnded(*pid)) {
            leftovers.emplace_back(entryName);
        }
    });
    return leftovers;
}

// What a symbolic link leads to, every link on the way resolved: its folder
// and its name as the system spells them (a "\\" there is part of a name).
std::optional<WalkedPath> TargetOfLink(const std::string& link) {
    char* real = realpath(link.c_str(), nullptr);
    if (real == nullptr) {
        return std::nullopt;
    }
    std::string target = real;
    std::free(real);
    // realpath gives an absolute path, so a slash is found. For "/a" it is at 0, and the folder
    // must be "/" instead of an empty string.
    const std::size_t slash = target.find_last_of('/');
    UniqueFd folder(
        open(slash == 0 ? "/" : target.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() || slash + 1 == target.size()) {
        return std::nullopt;
    }
    std::string name = target.substr(slash + 1);
    return WalkedPath{std::move(folder), std::move(name), std::move(target)};
}

}  // namespace

std::string HiddenNewName(const std::string& name, int attempt) {
    return HiddenPrefix(name) + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

WalkedPath ReplacedFile(const std::string& path) {
    WalkedPath file = WalkOrThrow(path, platform_texts::kCannotWrite);
    struct stat status {};
    if (!file.name.empty() &&
        fstatat(file.folder.Get(), file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
        // A link whose target cannot be resolved, such as a dangling one, falls through: the
        // link's own place is returned.
        if (std::optional<WalkedPath> target = TargetOfLink(file.native)) {
            return std::move(*target);
        }
    }
    return file;
}

void RemoveInterruptedSavesIn(int folder, const std::string& name) {
    for (const std::string& leftover : LeftoversIn(folder, name)) {
        struct stat status {};
        // A folder or link that happens to bear such a name stays.
        if (fstatat(folder, leftover.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            unlinkat(folder, leftover.c_str(), 0);
        }
    }
}

}  // namespace platform::posix
