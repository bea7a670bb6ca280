/*
 * Plain text handling of drive and native paths; nothing here looks at the disk.
 */
#include "platform/posix/walk/cursor_paths.h"

namespace platform::posix {

namespace {

bool IsNativePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

}  // namespace

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string Reported(std::string_view path) {
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    // "c:\" was stripped to "c:" above and gets its separator back; "/" is never stripped, as the
    // loop keeps one character.
    if (path.size() == 2 && path[1] == ':') {
        return std::string(path) + '\\';
    }
    return std::string(path);
}

std::string Joined(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (path.empty() || !IsSeparator(path.back())) {
        path += IsNativePath(directory) ? '/' : '\\';
    }
    path += name;
    return path;
}

std::string ParentOf(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/");
    // Catches roots before anything is cut: "c:\" ends in its separator and returns itself, while
    // "c:\a" is cut to "c:", which Reported turns into "c:\".
    if (last == std::string::npos || last + 1 == path.size()) {
        return path;
    }
    if (last == 0) {
        return "/";
    }
    return Reported(std::string_view(path).substr(0, last));
}

}  // namespace platform::posix
