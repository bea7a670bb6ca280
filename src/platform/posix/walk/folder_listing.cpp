#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/walk/folder_entries.h"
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

// Calls take(name) for every ordinary, non-hidden file of the pattern's
// folder whose name matches. Throws Failure when reading the listing fails.
template <typename Take>
void ForEachMatchingFile(const std::string& pattern, Take take) {
    const FolderAndPattern parts = SplitAtLastSeparator(pattern);
    if (pattern.find('\0') != std::string::npos) {
        return;
    }
    // A folder that is missing, cannot be opened or is reached through a
    // symbolic link holds nothing to list.
    posix::UniqueFd folder = posix::OpenFolderByWalking(parts.folder);
    if (!folder.IsOpen()) {
        return;
    }
    const int error =
        posix::VisitEntries(folder.Get(), [&](std::string_view name, const dirent& entry) {
            if (!IsHidden(name) && !NoDrivePathCanSpell(name) &&
                (parts.namePattern.empty() || MatchesWildcard(parts.namePattern, name)) &&
                IsOrdinaryFile(folder.Get(), entry)) {
                take(name);
            }
        });
    if (error != 0) {
        posix::ThrowSystemFailure(platform_texts::kCannotList, parts.folder, error);
    }
}

}  // namespace

std::optional<std::string> FirstMatchingFile(const std::string& pattern) {
    std::optional<std::string> first;
    ForEachMatchingFile(pattern, [&first](std::string_view name) {
        if (!first || LessIgnoringCase(name, *first)) {
            first = std::string(name);
        }
    });
    return first;
}

std::vector<std::string> MatchingFiles(const std::string& pattern) {
    std::vector<std::string> names;
    ForEachMatchingFile(pattern, [&names](std::string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return names;
}

}  // namespace platform
