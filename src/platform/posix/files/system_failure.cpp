#include "platform/posix/files/system_failure.h"

#include <cstring>

#include "platform/failure.h"

namespace platform::posix {

void ThrowSystemFailure(const std::string& action, const std::string& path, int error) {
    throw Failure(action + " " + path + ": " + std::strerror(error));
}

}  // namespace platform::posix
