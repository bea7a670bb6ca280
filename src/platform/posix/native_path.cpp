/*
 * Turns a drive path or native path into the native path string it stands for, without opening the
 * file itself. A native path is only joined together again. A drive path is resolved from its base
 * downwards, each component taking the spelling found on disk, so every lookup depends on the
 * folder resolved before it.
 */
#include "platform/posix/native_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/drives.h"
#include "platform/posix/drive_path.h"
#include "platform/wildcard.h"

namespace platform::posix {

namespace {

// lstat does not follow a link in the last place, so a dangling link counts as existing.
bool ExistsAsWritten(const std::string& nativePath) {
    struct stat status {};
    return lstat(nativePath.c_str(), &status) == 0;
}

// The first entry of directory equal to name ignoring case, in listing order.
std::optional<std::string> EntryIgnoringCase(const std::string& directory,
                                             const std::string& name) {
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        if (EqualsIgnoringCase(entryName, name) && (!best || LessIgnoringCase(entryName, *best))) {
            best = std::string(entryName);
        }
    }
    closedir(listing);
    return best;
}

bool IsDotComponent(const std::string& component) {
    return component == "." || component == "..";
}

}  // namespace

std::optional<std::string> ResolveNativePath(std::string_view path) {
    std::optional<SplitPath> split = SplitDriveOrNativePath(Drives(), path);
    if (!split) {
        return std::nullopt;
    }
    if (split->native) {
        return JoinNative(std::move(split->base), split->components);
    }
    std::string resolved = std::move(split->base);
    bool missing = false;  // once a component names nothing, nothing below it can be listed
    for (const std::string& component : split->components) {
        std::string asWritten = JoinNative(resolved, component);
        // An exact spelling wins over one differing in case. With only "docs" on disk, "Docs"
        // fails here and becomes "docs" through the listing.
        if (missing || IsDotComponent(component) || ExistsAsWritten(asWritten)) {
            resolved = std::move(asWritten);
            continue;
        }
        const std::optional<std::string> match = EntryIgnoringCase(resolved, component);
        // A folder that cannot be listed counts as missing too; the remaining components are then
        // appended as given, so a path still to be created also gets a result.
        missing = !match;
        resolved = match ? JoinNative(std::move(resolved), *match) : std::move(asWritten);
    }
    return resolved;
}

}  // namespace platform::posix
