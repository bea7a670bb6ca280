#pragma once
// Inside the POSIX back half: turning a failed system call into a Failure.

#include <cerrno>
#include <string>

#include "platform/platform_texts.h"

namespace platform::posix {

// Throws Failure with the text failure, its %1 the path, its %2 the system's
// message for error ("cannot read %1: %2").
[[noreturn]] void ThrowSystemFailure(platform_texts::Text failure, const std::string& path,
                                     int error = errno);

}  // namespace platform::posix
