#pragma once
// Inside the POSIX back half: from drive paths to the native paths that name
// existing files.

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// The native path of a drive path (or of a native "/..." path) through the
// process-wide drive table. A component that does not exist as written is
// matched ignoring ASCII letter case against its directory's entries (the
// first in ASCII-case-insensitive order); one that matches nothing is kept as
// written, so the result then names nothing. nullopt when the path names no
// drive of the table, is not absolute, holds a NUL byte, or passes through a
// symbolic link above its last component.
std::optional<std::string> ResolveNativePath(std::string_view path);

// As ResolveNativePath, for showing a path: a symbolic link above the last
// component is written as it stands and nothing below it is looked up (the
// rest as written), instead of giving nullopt. Nothing is followed.
std::optional<std::string> SpellNativePath(std::string_view path);

}  // namespace platform::posix
