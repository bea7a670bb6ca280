/*
 * Lists a folder through a fresh descriptor opened from the caller's, so an O_PATH descriptor will
 * do and the caller's read position stays put.
 */
#include "platform/posix/walk/folder_entries.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix/files/unique_fd.h"

namespace platform::posix {

int VisitEntries(int folder, const std::function<void(std::string_view, const dirent&)>& visit) {
    UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.IsOpen() ? fdopendir(readable.Get()) : nullptr;
    if (listing == nullptr) {
        return errno;
    }
    // From here closedir closes the descriptor, so readable must not.
    readable.Release();
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        visit(entry->d_name, *entry);
        errno = 0;
    }
    const int error = errno;
    closedir(listing);
    return error;
}

}  // namespace platform::posix
