/*
 * Builds a Failure from a message text, the path and strerror's wording of the error number.
 */
#include "platform/posix/files/system_failure.h"

#include <cstring>

#include "platform/failure.h"

namespace platform::posix {

void ThrowSystemFailure(platform_texts::Text failure, const std::string& path, int error) {
    throw Failure(Shown(failure, {path, std::strerror(error)}));
}

}  // namespace platform::posix
