#pragma once
// Permission checks as an ordinary user. Root ignores permission bits, so
// when the tests run as root the check runs in a child process that owns the
// given paths and has dropped to the unprivileged user "nobody".

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "support/temp_drive.h"

namespace posix_test {

inline constexpr uid_t kNobody = 65534;

// True when check() returns true. owned: paths that the ordinary user owns
// (as root they are handed to "nobody", and the drive's folders are made
// passable to it).
inline bool AsOrdinaryUser(const testing_support::TempDrive& drive,
                           const std::vector<std::filesystem::path>& owned,
                           const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    chmod(drive.Root().parent_path().c_str(), 0755);
    chmod(drive.Root().c_str(), 0755);
    for (const std::filesystem::path& path : owned) {
        if (lchown(path.c_str(), kNobody, kNobody) != 0) {
            return false;
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace posix_test
