#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/posix/system_failure.h"

namespace platform {

std::string WorkingDirectory() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            posix::ThrowSystemFailure("cannot read", "the working directory");
        }
        buffer.resize(buffer.size() * 2);
    }
    const std::string native = buffer.data();
    // "\" separates the components of a drive path, so a folder name holding
    // one would be split there (and "a\..\.." would lead elsewhere).
    if (native.find('\\') != std::string::npos) {
        // A "\" that ends the name would be taken for the separator that the
        // caller appends only when none ends the folder: a "/" keeps it inside.
        return native.back() == '\\' ? native + "/" : native;
    }
    return ToDrivePath(Drives(), native);
}

}  // namespace platform
