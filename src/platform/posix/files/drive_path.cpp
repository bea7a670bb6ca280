#include "platform/posix/files/drive_path.h"

namespace platform::posix {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::vector<std::string> ComponentsOf(std::string_view path) {
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (!IsSeparator(c)) {
            current += c;
        } else if (!current.empty()) {
            components.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) {
        components.push_back(std::move(current));
    }
    return components;
}

// A drive path's "." stays and ".." goes up one component, never above the
// drive's root, so that no drive path names a file outside its drive.
std::vector<std::string> WithoutDotComponents(std::vector<std::string> components) {
    std::vector<std::string> kept;
    for (std::string& component : components) {
        if (component == "..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
        } else if (component != ".") {
            kept.push_back(std::move(component));
        }
    }
    return kept;
}

// "c:", "c:\..." or "c:/...": a letter and ":", then nothing or a separator.
// "c:name" (relative to a drive's current folder elsewhere) is not accepted.
bool HasDrivePrefix(std::string_view path) {
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':' &&
           (path.size() == 2 || IsSeparator(path[2]));
}

}  // namespace

std::optional<SplitPath> SplitDriveOrNativePath(const DriveTable& table, std::string_view path) {
    // The system ends a name at a NUL byte, so such a path would name another file.
    if (path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (!path.empty() && path.front() == '/') {
        return SplitPath{"/", ComponentsOf(path), true};
    }
    if (!HasDrivePrefix(path)) {
        return std::nullopt;
    }
    const DriveEntry* drive = table.Find(path[0]);
    if (drive == nullptr) {
        return std::nullopt;
    }
    return SplitPath{drive->nativeRoot, WithoutDotComponents(ComponentsOf(path.substr(2))), false};
}

std::string JoinNative(std::string base, std::string_view component) {
    if (base.empty() || base.back() != '/') {
        base += '/';
    }
    base += component;
    return base;
}

std::string JoinNative(std::string base, const std::vector<std::string>& components) {
    for (const std::string& component : components) {
        base = JoinNative(std::move(base), component);
    }
    return base;
}

}  // namespace platform::posix
