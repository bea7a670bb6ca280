#pragma once
// Inside the POSIX back half: opening a file for reading only when it is a
// regular file, so that a FIFO, a device or a socket is never opened (opening
// one can block or act on the device).

#include <cstddef>
#include <string>

#include "platform/posix/files/unique_fd.h"

namespace platform::posix {

// Throws Failure (naming shownPath) when the file is missing, not a regular
// file, or cannot be opened.
UniqueFd OpenRegularFileForReading(const std::string& nativePath, const std::string& shownPath);

// The same for the entry name of folder (a descriptor). A symbolic link there
// is followed: what it points to is read.
UniqueFd OpenRegularFileIn(int folder, const std::string& name, const std::string& shownPath);

// The content of a regular file, its first maxBytes bytes at most. Throws
// Failure as above or on a read error.
std::string ReadRegularFileStart(const std::string& nativePath, const std::string& shownPath,
                                 std::size_t maxBytes);

}  // namespace platform::posix
