#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"

namespace platform {

std::string WorkingDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            posix::ThrowSystemFailure(platform_texts::kCannotRead,
                                      Shown(platform_texts::kWorkingDirectory));
        }
        buffer.resize(buffer.size() * 2);
    }
    std::string native = buffer.data();
    // "\" separates the components of a drive path, so a folder name holding
    // one would be split there (and "a\..\.." would lead elsewhere).
    if (native.find('\\') != std::string::npos) {
        return native;
    }
    return ToDrivePath(Drives(), native);
}

std::string WithTrailingSeparator(std::string folder) {
    // A native folder's last name may end in "\" (or be nothing else), so
    // only "/" can follow it without being taken for part of that name.
    const char separator = !folder.empty() && folder.front() == '/' ? '/' : '\\';
    if (folder.empty() || folder.back() != separator) {
        folder += separator;
    }
    return folder;
}

}  // namespace platform
