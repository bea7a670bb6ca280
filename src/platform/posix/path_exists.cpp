#include <sys/stat.h>

#include "platform/files.h"
#include "platform/posix/native_path.h"

namespace platform {

bool PathExists(const std::string& path) {
    const std::optional<std::string> native = posix::ResolveNativePath(path);
    struct stat status {};
    return native && lstat(native->c_str(), &status) == 0;
}

}  // namespace platform
