#include <utility>

#include "platform/files.h"
#include "platform/posix/files/native_path.h"

namespace platform {

std::string NativeNameOf(const std::string& path) {
    if (std::optional<std::string> where = WhereFileStands(path)) {
        return std::move(*where);
    }
    if (std::optional<std::string> spelt = posix::SpellNativePath(path)) {
        return std::move(*spelt);
    }
    return path;  // no drive of the table, not a full path, or a NUL byte
}

}  // namespace platform
