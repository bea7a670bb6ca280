/*
 * Opens a folder, takes its status and reads its listing into a FolderRead that keeps the
 * descriptor and change stamp for later checks. Failed system calls become failures naming the
 * path.
 */
#include "platform/posix/walk/cursor_listing.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/system_failure.h"
#include "platform/texts.h"

namespace platform::posix {

FolderRead ReadOpenFolder(UniqueFd fd, const struct stat& status, const std::string& path,
                          dev_t driveDevice, ReadAhead* readAhead, FolderScan& scan,
                          ReadPauses* pauses) {
    FolderRead read;
    // The stamp comes from the caller's status, not from a new look after reading, so a change
    // made during the read can still show up as a different stamp.
    read.stamp = StampOf(status);
    read.trusted = OldEnoughToTell(read.stamp);
    auto listing = std::make_shared<Listing>();
    if (readAhead != nullptr) {
        readAhead->ReadFolder(fd.Get(), path, scan, *listing, pauses);
    } else {
        scan.ReadAll(fd.Get(), path, true, driveDevice, *listing, pauses);
    }
    read.listing = std::move(listing);
    // Moved last, because both ways of reading above still use fd.
    read.fd = std::make_shared<const UniqueFd>(std::move(fd));
    return read;
}

struct stat StatusOf(const UniqueFd& fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) {
        ThrowSystemFailure(platform_texts::kCannotLookAt, path, errno);
    }
    return status;
}

UniqueFd OpenFolder(const std::string& path) {
    UniqueFd fd = OpenFolderByWalking(path);
    if (!fd.IsOpen()) {
        ThrowSystemFailure(platform_texts::kCannotEnter, path, errno);
    }
    return fd;
}

dev_t DriveDeviceOf(const std::string& path, const struct stat& folder) {
    // For "c:\a" this looks up drive c and takes its root's device; an unknown drive or a root
    // that cannot be looked at falls back to the folder's own device.
    if (path.size() >= 2 && path[1] == ':') {
        const DriveEntry* drive = Drives().Find(path[0]);
        struct stat root {};
        if (drive != nullptr && stat(drive->nativeRoot.c_str(), &root) == 0) {
            return root.st_dev;
        }
    }
    return folder.st_dev;
}

}  // namespace platform::posix
