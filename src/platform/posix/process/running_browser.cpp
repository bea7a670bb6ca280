/*
 * Decides whether a browser is using a file, from the cheapest evidence to the dearest. The path
 * is first resolved to an open folder and a last name, and later lookups start from that folder's
 * descriptor. A held Firefox lock or a live Chromium lock link settles the answer at once. Failing
 * those, the file and its suffixed companions are reduced to device and inode pairs, which are
 * sought among the open descriptors of the other processes in /proc.
 */
#include "platform/running_browser.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/posix/walk/folder_entries.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/unique_fd.h"

namespace platform {

namespace {

using posix::UniqueFd;

// Firefox holds a write lock on this file of its profile while it runs.
bool ParentLockHeld(int folder) {
    // O_NONBLOCK keeps the open from hanging should the name be a FIFO, and O_NOFOLLOW refuses a
    // symbolic link.
    UniqueFd lock(
        openat(folder, ".parentlock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!lock.IsOpen()) {
        return false;
    }
    struct flock probe {};
    // F_GETLK takes no lock: it reports one that would conflict, or sets l_type to F_UNLCK. A
    // write probe conflicts with read and write locks alike, and a length of 0 reaches to the end
    // of the file.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    return fcntl(lock.Get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK &&
           probe.l_pid != getpid();
}

std::string ThisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is held back so that the zeroed buffer stays terminated. After a failure the
    // empty name differs from a lock's non-empty host, and that lock then counts as live.
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

// Ten digits at most keep the sum far inside long long; "2147483648" passes that test but exceeds
// INT_MAX and is refused. Zero is refused because kill would take it for the whole process group.
std::optional<pid_t> PidOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 10) {
        return std::nullopt;
    }
    long long pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && pid <= INT_MAX ? std::optional<pid_t>(static_cast<pid_t>(pid)) : std::nullopt;
}

// Signal 0 only tests for existence; EPERM means the process is there but may not be signalled.
bool IsAlive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

// Chromium's "SingletonLock" link names "<host>-<pid>" of the browser that
// made it; it stays behind after a crash.
bool SingletonLockLive(int folder, bool inSandbox) {
    char target[512];
    const ssize_t length = readlinkat(folder, "SingletonLock", target, sizeof target);
    // readlinkat adds no terminator and cuts silently, so a length that fills the buffer may be a
    // truncated target.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
        return false;
    }
    const std::string_view text(target, static_cast<std::size_t>(length));
    // The last dash is the separator, as a host may contain dashes: "my-host-4242" gives "my-host"
    // and 4242.
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    const std::string_view host = text.substr(0, dash);
    if (host != ThisHost()) {
        return true;
    }
    // A sandbox numbers its processes by itself, so the pid in the link cannot be looked up here.
    if (inSandbox) {
        return true;
    }
    const std::optional<pid_t> pid = PidOf(text.substr(dash + 1));
    return pid && IsAlive(*pid);
}

// Looks in the folder itself, its parent and its grandparent, since the link may lie above the
// folder that holds the file.
bool SingletonLockAbove(int folder, bool inSandbox) {
    UniqueFd here(openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < 3 && here.IsOpen(); ++level) {
        if (SingletonLockLive(here.Get(), inSandbox)) {
            return true;
        }
        here = UniqueFd(openat(here.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return false;
}

struct FileId {
    dev_t device;
    ino_t inode;
};

// Whether a process (other than this one) has one of files open.
bool OpenInSomeProcess(const std::vector<FileId>& files) {
    UniqueFd processes(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!processes.IsOpen() || files.empty()) {
        return false;
    }
    const std::string self = std::to_string(getpid());
    std::vector<std::string> pids;
    posix::VisitEntries(processes.Get(), [&](std::string_view name, const dirent&) {
        if (PidOf(name) && name != self) {
            pids.emplace_back(name);
        }
    });
    for (const std::string& pid : pids) {
        UniqueFd descriptors(
            openat(processes.Get(), (pid + "/fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!descriptors.IsOpen()) {
            continue;  // another user's process, or one that has ended
        }
        bool held = false;
        posix::VisitEntries(descriptors.Get(), [&](std::string_view name, const dirent&) {
            struct stat status {};
            // The visit is not stopped early, so once a match is found the remaining entries are
            // passed over without a stat.
            if (held || name == "." || name == "..") {
                return;
            }
            // With flags 0 the link in fd is followed, giving the identity of the opened file
            // rather than of the link.
            if (fstatat(descriptors.Get(), std::string(name).c_str(), &status, 0) == 0) {
                for (const FileId& file : files) {
                    held = held || (status.st_dev == file.device && status.st_ino == file.inode);
                }
            }
        });
        if (held) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HeldByRunningBrowser(const std::string& path, std::span<const std::string_view> suffixes) {
    posix::WalkResult result = posix::WalkToLastComponent(path);
    if (!result.walked || result.walked->name.empty()) {
        return false;
    }
    const int folder = result.walked->folder.Get();
    const std::string& name = result.walked->name;
    const bool inSandbox = result.walked->native.find("/.var/app/") != std::string::npos;
    if (ParentLockHeld(folder) || SingletonLockAbove(folder, inSandbox)) {
        return true;
    }
    std::vector<FileId> files;
    const auto addFile = [&](const std::string& entry) {
        struct stat status {};
        // A companion that does not exist, or a name that is no regular file, is left out.
        if (fstatat(folder, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            files.push_back(FileId{status.st_dev, status.st_ino});
        }
    };
    addFile(name);
    for (const std::string_view suffix : suffixes) {
        addFile(name + std::string(suffix));
    }
    return OpenInSomeProcess(files);
}

}  // namespace platform
