#include <utility>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/posix/native_path.h"

namespace platform {

std::string NativeNameOf(const std::string& path) {
    if (std::optional<std::string> where = WhereFileStands(path)) {
        return std::move(*where);
    }
    if (std::optional<std::string> resolved = posix::ResolveNativePath(path)) {
        return std::move(*resolved);
    }
    // Through a link to a folder, or no drive of the table: no folder is looked up.
    if (std::optional<std::string> translated = ToNativePath(Drives(), path)) {
        return std::move(*translated);
    }
    return path;
}

}  // namespace platform
