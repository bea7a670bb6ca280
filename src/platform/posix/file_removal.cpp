#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/posix/required_native_path.h"
#include "platform/posix/system_failure.h"

namespace platform {

// No POSIX file is hidden or system by an attribute; read-only is the lack of
// the owner's write permission. A symbolic link has none of its own, and the
// file it points to is not the one being deleted, so it is left as it is.
void ClearAttributes(const std::string& path) {
    const std::string native = posix::RequiredNativePath(path);
    struct stat status {};
    if (lstat(native.c_str(), &status) != 0) {
        posix::ThrowSystemFailure("cannot clear the attributes of", path);
    }
    if (S_ISLNK(status.st_mode)) {
        return;
    }
    if ((status.st_mode & S_IWUSR) == 0 &&
        chmod(native.c_str(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        posix::ThrowSystemFailure("cannot clear the attributes of", path);
    }
}

void DeleteFile(const std::string& path) {
    const std::string native = posix::RequiredNativePath(path);
    if (unlink(native.c_str()) != 0) {
        posix::ThrowSystemFailure("cannot delete", path);
    }
}

}  // namespace platform
