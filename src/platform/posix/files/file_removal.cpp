#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/walk/program_turns.h"

namespace platform {

// No POSIX file is hidden or system by an attribute, and a file's own mode
// never keeps its owner from deleting it (its folder's does, and no folder is
// changed here). So nothing is changed: a read-only file may have other names
// (hard links) that must stay read-only.
void ClearAttributes(const std::string& path) {
    const posix::WalkedPath file = posix::WalkOrThrow(path, platform_texts::kCannotClearAttributes);
    struct stat status {};
    if (file.name.empty() ||
        fstatat(file.folder.Get(), file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        posix::ThrowSystemFailure(platform_texts::kCannotClearAttributes, path,
                                  file.name.empty() ? ENOENT : errno);
    }
}

// A symbolic link as the last component is itself deleted, never what it points to.
void DeleteFile(const std::string& path) {
    posix::BeginNewTurn();
    const posix::WalkedPath file = posix::WalkOrThrow(path, platform_texts::kCannotDelete);
    if (file.name.empty() || unlinkat(file.folder.Get(), file.name.c_str(), 0) != 0) {
        posix::ThrowSystemFailure(platform_texts::kCannotDelete, path,
                                  file.name.empty() ? EISDIR : errno);
    }
}

}  // namespace platform
