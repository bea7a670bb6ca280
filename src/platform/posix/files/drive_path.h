#pragma once
// Inside the POSIX back half: a path (drive form or native) taken apart into
// the native directory it starts from and the components below it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace platform::posix {

struct SplitPath {
    std::string base;                     // a drive's native root, or "/" for a native path
    std::vector<std::string> components;  // as written, empty ones dropped; in a drive
                                          // path "." and ".." taken as going nowhere and up
    bool native = false;                  // the path began with "/"
};

// nullopt for a drive letter not in the table, a path that is neither form, or
// a path holding a NUL byte.
std::optional<SplitPath> SplitDriveOrNativePath(const DriveTable& table, std::string_view path);

// base followed by each component, one "/" between.
std::string JoinNative(std::string base, const std::vector<std::string>& components);
std::string JoinNative(std::string base, std::string_view component);

}  // namespace platform::posix
