#pragma once
// Inside the POSIX back half: reaching the file a path names one component at
// a time, so that no symbolic link is followed on the way to it.
//
// The walk starts at the path's root (the drive's root folder for a drive
// path, "/" for a native path) and enters each folder with
// openat(O_DIRECTORY | O_NOFOLLOW) relative to the one before: a component
// above the last that is a symbolic link, missing or not a folder makes the
// path name no file. What is done to the last component is done relative to
// its folder (fstatat, openat, unlinkat). Every descriptor belongs to the
// result, so none outlives the operation that walked.
//
// Drive paths: a component that does not exist as written is matched ignoring
// ASCII letter case (the first such entry in ASCII-case-insensitive order).
// Native paths: components are taken as written, "/" separates them, and so
// does "\" except inside a name that exists as written: a piece between two
// "/" that names an entry is that entry, the last piece as much as a folder;
// within a piece the longest folder name wins (it may begin or end with "\",
// or be "\" alone), so that a name holding "\" can still be reached. Where no
// such name exists, the last component is the text after the last "\" or "/"
// (separators at the very end aside), and a piece of "\" alone names nothing.
// A path holding a NUL byte names no file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_texts.h"
#include "platform/posix/files/unique_fd.h"

namespace platform::posix {

struct WalkedPath {
    UniqueFd folder;     // the folder holding the last component (O_PATH)
    std::string name;    // the last component as it stands in folder; empty for a root
    std::string native;  // the native path walked, folder components as found, then name
};

struct WalkResult {
    std::optional<WalkedPath> walked;
    int error = 0;  // when nothing was walked: why (an errno value, or -1 for a path
                    // that names no drive of the table or is not absolute)
};

// The folder that holds the last component of path, and that component.
WalkResult WalkToLastComponent(std::string_view path);

// The folder path names, every component entered as a folder, opened for
// listing. Not open (errno set) when path names no folder.
UniqueFd OpenFolderByWalking(std::string_view path);

// A component of a drive path as it stands in folder: as written when it
// exists so (whatever it is), else the first entry equal to it ignoring case,
// else as written.
std::string NameInFolder(int folder, const std::string& name);

// Throws Failure (failure, as system_failure.h fills it) when path names no
// file.
WalkedPath WalkOrThrow(const std::string& path, platform_texts::Text failure);

}  // namespace platform::posix
