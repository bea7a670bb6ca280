/*
 * Unwraps the result of ResolveNativePath, moving the string out, and turns an empty one into a
 * Failure quoting the path.
 */
#include "platform/posix/required_native_path.h"

#include "platform/failure.h"
#include "platform/posix/native_path.h"

namespace platform::posix {

std::string RequiredNativePath(const std::string& path) {
    std::optional<std::string> native = ResolveNativePath(path);
    if (!native) {
        throw Failure("no such drive or not a full path: " + path);
    }
    return std::move(*native);
}

}  // namespace platform::posix
