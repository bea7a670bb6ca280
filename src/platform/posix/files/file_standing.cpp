/*
 * Tells what kind of entry stands at a path, reaching it by the link-safe walk, and answers
 * nullopt when the walk, the lookup or a thrown Failure leaves nothing to describe.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/path_walk.h"

namespace platform {

std::optional<FileStanding> StandingOf(const std::string& path) {
    try {
        const posix::WalkResult result = posix::WalkToLastComponent(path);
        // A root has no last component to look up, so "/" gives nullopt like a path that cannot be
        // walked.
        if (!result.walked || result.walked->name.empty()) {
            return std::nullopt;
        }
        const posix::WalkedPath& file = *result.walked;
        struct stat status {};
        if (fstatat(file.folder.Get(), file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        FileStanding standing;
        // The entry itself is described: a link to a regular file has link true and regular false.
        standing.link = S_ISLNK(status.st_mode);
        standing.regular = S_ISREG(status.st_mode);
        standing.hardLinks = status.st_nlink;
        standing.ownedByUser = status.st_uid == geteuid();
        return standing;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace platform
