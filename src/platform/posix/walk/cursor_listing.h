#pragma once
// Inside the POSIX back half: how a cursor opens a folder and reads its
// listing, outside the read-ahead's own reads.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/folder_read.h"
#include "platform/posix/walk/read_ahead.h"

namespace platform::posix {

// Reads the folder open at fd (status: its fstat). With a read-ahead, a wide
// folder's subfolders are looked at by its workers too.
FolderRead ReadOpenFolder(UniqueFd fd, const struct stat& status, const std::string& path,
                          dev_t driveDevice, ReadAhead* readAhead, FolderScan& scan,
                          ReadPauses* pauses);

// fstat of fd; throws Failure when it fails.
struct stat StatusOf(const UniqueFd& fd, const std::string& path);

// A folder named by its path, each component entered without following a
// link (path_walk.h). Throws Failure when it cannot be entered.
UniqueFd OpenFolder(const std::string& path);

// The device of the drive a path lies on (a native path: of its own folder).
dev_t DriveDeviceOf(const std::string& path, const struct stat& folder);

}  // namespace platform::posix
