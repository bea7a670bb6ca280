/*
 * Turns a path into native text, taking the spelling of each component from the disk where it can.
 * Both public functions run Resolve and differ only in what a symbolic link above the last
 * component does. For a drive path, Resolve holds the current folder open and looks each name up
 * relative to it.
 */
#include "platform/posix/files/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/drives.h"
#include "platform/posix/files/drive_path.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/unique_fd.h"

namespace platform::posix {

namespace {

bool IsLink(int folder, const std::string& name) {
    struct stat status {};
    return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(status.st_mode);
}

// native must not be empty. "/" and "a" give "/a", while "/mnt" and "a" give "/mnt/a".
void Append(std::string& native, std::string_view component) {
    if (native.back() != '/') {
        native += '/';
    }
    native += component;
}

enum class AtLink { GiveUp, LookNoFurther };

// Walks the folders one at a time from the drive's root, appending to one
// string, so that the cost grows with the path's length alone.
std::optional<std::string> Resolve(std::string_view path, AtLink atLink) {
    std::optional<SplitPath> split = SplitDriveOrNativePath(Drives(), path);
    if (!split) {
        return std::nullopt;
    }
    if (split->native) {
        return JoinNative(std::move(split->base), split->components);
    }
    std::string resolved = split->base;
    UniqueFd folder(open(split->base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::vector<std::string>& components = split->components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!folder.IsOpen()) {  // nothing below a component that names nothing is looked up
            Append(resolved, components[i]);
            continue;
        }
        const std::string name = NameInFolder(folder.Get(), components[i]);
        const bool last = i + 1 == components.size();
        // The last component may be a link, since nothing is looked up beneath it.
        const bool throughLink = !last && IsLink(folder.Get(), name);
        if (throughLink && atLink == AtLink::GiveUp) {
            return std::nullopt;
        }
        Append(resolved, name);
        if (throughLink) {
            // With folder closed, the remaining components take the branch at the top of the loop
            // and are appended as written.
            folder = UniqueFd();
        } else if (!last) {
            // O_NOFOLLOW covers a folder swapped for a link after IsLink looked: the open fails
            // and the rest is kept as written. The last component is not opened, so it may be a
            // file.
            folder = UniqueFd(
                openat(folder.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
    }
    return resolved;
}

}  // namespace

std::optional<std::string> ResolveNativePath(std::string_view path) {
    return Resolve(path, AtLink::GiveUp);
}

std::optional<std::string> SpellNativePath(std::string_view path) {
    return Resolve(path, AtLink::LookNoFurther);
}

}  // namespace platform::posix
