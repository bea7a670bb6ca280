#pragma once
// Inside the POSIX back half: drive paths as the cursors report them (a
// drive's root "c:\", any other folder without a trailing separator) and the
// native paths they also take.

#include <string>
#include <string_view>

namespace platform::posix {

bool IsSeparator(char c);

// No trailing separator, except at a root: "c:\", "/".
std::string Reported(std::string_view path);

// directory and name with one separator between them, of directory's kind.
std::string Joined(const std::string& directory, std::string_view name);

// The parent directory; a root is its own parent.
std::string ParentOf(const std::string& path);

}  // namespace platform::posix
