/*
 * Looks up the last name in the folder reached by the walk without following a link, so a dangling
 * link exists and an unreachable folder gives false.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/posix/path_walk.h"

namespace platform {

bool PathExists(const std::string& path) {
    const posix::WalkResult result = posix::WalkToLastComponent(path);
    if (!result.walked) {
        return false;
    }
    if (result.walked->name.empty()) {
        return true;  // a root
    }
    struct stat status {};
    return fstatat(result.walked->folder.Get(), result.walked->name.c_str(), &status,
                   AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace platform
