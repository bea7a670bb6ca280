#pragma once
// Inside the POSIX back half: the entries of a folder one by one.

#include <dirent.h>

#include <functional>
#include <string_view>

namespace platform::posix {

// Calls visit with the name and the dirent of every entry of folder (a
// descriptor of it; O_PATH will do), "." and ".." included. 0 when the whole
// folder was listed, else why not (an errno value).
int VisitEntries(int folder, const std::function<void(std::string_view, const dirent&)>& visit);

}  // namespace platform::posix
