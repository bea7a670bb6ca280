#pragma once
// The drive table: drive letters mapped to native directories, and the
// translation between the program's drive paths ("c:\windows\cookies\x.txt")
// and native paths.
//
// Drive paths: "\" and "/" separate components and an empty component (the
// doubled "\" recorded for files in a root) counts as none. A path that begins
// with "/" is a native path taken as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DriveEntry {
    char letter = 'c';       // lower case
    std::string nativeRoot;  // e.g. "/" or "/srv/disk", no trailing "/" except "/"
};

class DriveTable {
  public:
    DriveTable() = default;
    explicit DriveTable(std::vector<DriveEntry> entries);

    // Application "Crumbsweep", section "Drives" of the settings store, one key
    // per letter (c=/srv/disk); without that section, "c:" is "/" and the other
    // real file systems follow as "d:", "e:", ... in mount-point order.
    static DriveTable FromSettingsOrMounts();

    const std::vector<DriveEntry>& Entries() const { return entries_; }
    // The drive of a letter in either case, or nullptr.
    const DriveEntry* Find(char letter) const;

  private:
    std::vector<DriveEntry> entries_;
};

// The process-wide table. Built by FromSettingsOrMounts() on first use unless
// set first (testing_hooks.h).
const DriveTable& Drives();

// The designation the drive list shows: letter, ":", " [", native root, "]".
std::string Designation(const DriveEntry& drive);
// False for a drive whose directory is missing or cannot be entered.
bool IsReady(const DriveEntry& drive);

// Pure translation of a path (drive form or native) to a native path, with
// components as written. nullopt for a drive letter not in the table or a
// path that is neither ("relative\x").
std::optional<std::string> ToNativePath(const DriveTable& table, std::string_view path);
// The drive form of an absolute native path when it lies inside a drive of
// the table (the drive with the longest matching root), else the native path.
// A native path with a component "." or ".." or one holding "\" stays native:
// its drive form would name another file.
std::string ToDrivePath(const DriveTable& table, std::string_view nativePath);

}  // namespace platform
