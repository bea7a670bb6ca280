#pragma once
// Inside the POSIX back half: turning a failed system call into a Failure.

#include <cerrno>
#include <string>

namespace platform::posix {

// Throws Failure "<action> <path>: <system message for error>".
[[noreturn]] void ThrowSystemFailure(const std::string& action, const std::string& path,
                                     int error = errno);

}  // namespace platform::posix
