/*
 * Names and takes the lock by which one window claims the working directory. The place is worked
 * out first, inside a folder checked to be private to the user. TryTakeClaim then opens the lock
 * file and tries without waiting; a caller that finds it held can pass the same descriptor to
 * WaitForClaim.
 */
#include "platform/posix/process/window_claim_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::posix {

namespace {

// A folder of the user's alone: a real folder (no link), the user's own,
// that nobody else may enter.
bool PrivateFolder(const std::string& path) {
    struct stat status {};
    // Mode 0700 passes, while 0750 fails because the mask 077 covers each right of group and
    // others.
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

std::optional<std::string> MadePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    // Checked even after EEXIST, since what already bears the name may be a link or another user's
    // folder.
    if (!PrivateFolder(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && PrivateFolder(runtime)) {
        // A failure here gives nullopt; /tmp is tried only when XDG_RUNTIME_DIR itself is
        // unsuitable.
        return MadePrivateFolder(std::string(runtime) + "/crumbsweep");
    }
    return MadePrivateFolder("/tmp/crumbsweep-" + std::to_string(geteuid()));
}

}  // namespace

std::optional<ClaimPlace> ClaimPlaceOfWorkingDirectory() {
    struct stat folder {};
    if (stat(".", &folder) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> runtime = RuntimeFolder();
    if (!runtime) {
        return std::nullopt;
    }
    const std::string name = *runtime + "/window-" +
                             std::to_string(static_cast<unsigned long long>(folder.st_dev)) + "-" +
                             std::to_string(static_cast<unsigned long long>(folder.st_ino));
    return ClaimPlace{name + ".lock", name + ".socket"};
}

ClaimAttempt TryTakeClaim(const std::string& lockPath, UniqueFd& lock) {
    // The lock lasts while this open file does, so the caller must keep the descriptor to keep the
    // claim.
    lock = UniqueFd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.IsOpen()) {
        return ClaimAttempt::Unavailable;
    }
    while (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return ClaimAttempt::HeldElsewhere;
        }
        if (errno != EINTR) {
            return ClaimAttempt::Unavailable;
        }
    }
    return ClaimAttempt::Taken;
}

bool WaitForClaim(const UniqueFd& lock) {
    while (flock(lock.Get(), LOCK_EX) != 0) {
        // A signal may interrupt the wait, which then starts again.
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::posix
