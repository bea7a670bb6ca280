/*
 * Finds out whether an entry stands at a path by looking its last name up in the folder the walk
 * reached; a dangling symbolic link counts as standing.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

#include "platform/files.h"
#include "platform/posix/files/path_walk.h"

namespace platform {

std::optional<std::string> WhereFileStands(const std::string& path) {
    posix::WalkResult result = posix::WalkToLastComponent(path);
    if (!result.walked) {
        return std::nullopt;
    }
    struct stat status {};
    if (!result.walked->name.empty() &&  // a root stands anyway
        fstatat(result.walked->folder.Get(), result.walked->name.c_str(), &status,
                AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    // The walk's spelling, which may differ from path in letter case.
    return std::move(result.walked->native);
}

bool PathExists(const std::string& path) {
    return WhereFileStands(path).has_value();
}

}  // namespace platform
