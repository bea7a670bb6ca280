#pragma once
// Inside the POSIX back half: the hidden names a save of a file gives its new
// content for a moment, and the ones left behind by a process that ended then.

#include <string>

#include "platform/posix/files/path_walk.h"

namespace platform::posix {

// ".<name>.new-<pid>-<attempt>", pid being this process's.
std::string HiddenNewName(const std::string& name, int attempt);

// The file a save of path replaces: path itself, or what a symbolic link
// there points to (a link to a store is written through). Throws Failure when
// path names no file's place.
WalkedPath ReplacedFile(const std::string& path);

// Removes, in folder, the hidden new names of name whose process no longer
// runs. Anything else is left alone; nothing here fails.
void RemoveInterruptedSavesIn(int folder, const std::string& name);

}  // namespace platform::posix
