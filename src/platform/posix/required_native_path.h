#pragma once
// Inside the POSIX back half: the native path of a path given to a file
// operation, or a Failure.

#include <string>

namespace platform::posix {

// ResolveNativePath, throwing Failure for a path that names no drive of the
// table or is not absolute.
std::string RequiredNativePath(const std::string& path);

}  // namespace platform::posix
