#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/posix/path_walk.h"
#include "platform/posix/system_failure.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

struct FolderAndPattern {
    std::string folder;
    std::string namePattern;  // empty: any name
};

FolderAndPattern SplitAtLastSeparator(const std::string& pattern) {
    const std::size_t separator = pattern.find_last_of("\\/");
    if (separator == std::string::npos) {
        return {"", pattern};
    }
    return {pattern.substr(0, separator + 1), pattern.substr(separator + 1)};
}

bool IsHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// "\" separates components of a drive path, so a name holding one would name
// another file once joined to its folder.
bool NoDrivePathCanSpell(std::string_view name) {
    return name.find('\\') != std::string_view::npos;
}

// A regular file, or a symbolic link to one.
bool IsOrdinaryFile(int folder, const dirent& entry) {
    if (entry.d_type == DT_REG) {
        return true;
    }
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return false;
    }
    struct stat status {};
    return fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::optional<std::string> FirstMatchingFile(const std::string& pattern) {
    const FolderAndPattern parts = SplitAtLastSeparator(pattern);
    if (pattern.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // A folder that is missing, cannot be opened or is reached through a
    // symbolic link holds nothing to list.
    posix::UniqueFd folder = posix::OpenFolderByWalking(parts.folder);
    DIR* listing = folder.IsOpen() ? fdopendir(folder.Get()) : nullptr;
    if (listing == nullptr) {
        return std::nullopt;
    }
    folder.Release();
    std::optional<std::string> first;
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!IsHidden(name) && !NoDrivePathCanSpell(name) &&
            (parts.namePattern.empty() || MatchesWildcard(parts.namePattern, name)) &&
            (!first || LessIgnoringCase(name, *first)) && IsOrdinaryFile(dirfd(listing), *entry)) {
            first = std::string(name);
        }
        errno = 0;
    }
    const int error = errno;
    closedir(listing);
    if (error != 0) {
        posix::ThrowSystemFailure("cannot list", parts.folder, error);
    }
    return first;
}

}  // namespace platform
