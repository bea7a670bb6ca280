/*
 * Holds the drive table of the process and translates paths between drive form and native form.
 * The table is built on the first call of Drives, from the settings or else from the mounts,
 * unless SetDrives has put one in place before. Both translations take paths apart with
 * SplitDriveOrNativePath, and the way back to drive form looks for the deepest drive root above
 * the path.
 */
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/posix/drives/drive_sources.h"
#include "platform/posix/files/drive_path.h"
#include "platform/settings.h"
#include "platform/testing_hooks.h"

namespace platform {

namespace {

char LowerLetter(char letter) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

std::string MountTableText() {
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    std::ostringstream text;
    // When the mount table cannot be opened nothing is copied and the text stays empty, which
    // leaves "/" as the only drive.
    text << in.rdbuf();
    return text.str();
}

bool IsDirectory(const std::string& nativePath) {
    struct stat status {};
    // stat follows links, so a link to a directory counts as one; a path that cannot be looked up
    // does not.
    return stat(nativePath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::vector<DriveEntry> DrivesFromMounts() {
    std::vector<std::string> mountPoints = posix::RealMountPoints(MountTableText());
    // A file bound over another (as containers do for /etc/hosts) is no drive.
    std::erase_if(mountPoints, [](const std::string& point) { return !IsDirectory(point); });
    // Letters are given out after the filtering, so a dropped point uses none up.
    return posix::DrivesFromMountPoints(mountPoints);
}

std::optional<DriveTable>& ProcessTable() {
    // Made on first use, so it does not depend on the order in which other files' globals are set
    // up.
    static std::optional<DriveTable> table;
    return table;
}

// A native component that a drive path would read otherwise: "." and ".."
// never go above a drive's root there.
bool NoDrivePathSpells(const std::string& component) {
    return component == "." || component == "..";
}

}  // namespace

DriveTable::DriveTable(std::vector<DriveEntry> entries) : entries_(std::move(entries)) {
    // Find lowers only the letter it is asked for, so the stored ones must be lower case already.
    for (DriveEntry& entry : entries_) {
        entry.letter = LowerLetter(entry.letter);
    }
}

DriveTable DriveTable::FromSettingsOrMounts() {
    std::vector<DriveEntry> drives = posix::DrivesFromSettings(ReadSection("Crumbsweep", "Drives"));
    // A single usable setting is enough to keep the mounts out: "/" then has a drive only if the
    // settings name it.
    if (drives.empty()) {
        drives = DrivesFromMounts();
    }
    return DriveTable(std::move(drives));
}

const DriveEntry* DriveTable::Find(char letter) const {
    const char lower = LowerLetter(letter);
    const auto found =
        std::find_if(entries_.begin(), entries_.end(),
                     [lower](const DriveEntry& entry) { return entry.letter == lower; });
    // The pointer leads into entries_, so it must not outlive the table or a replacement of its
    // entries.
    return found == entries_.end() ? nullptr : &*found;
}

const DriveTable& Drives() {
    std::optional<DriveTable>& table = ProcessTable();
    if (!table) {
        table = DriveTable::FromSettingsOrMounts();
    }
    return *table;
}

void SetDrives(DriveTable table) {
    // A table already there is overwritten in place, so pointers to its entries taken earlier no
    // longer hold.
    ProcessTable() = std::move(table);
}

std::string Designation(const DriveEntry& drive) {
    return std::string(1, drive.letter) + ": [" + drive.nativeRoot + "]";
}

bool IsReady(const DriveEntry& drive) {
    // For a directory, X_OK asks for the right to enter it, not to list it.
    return IsDirectory(drive.nativeRoot) && access(drive.nativeRoot.c_str(), X_OK) == 0;
}

std::optional<std::string> ToNativePath(const DriveTable& table, std::string_view path) {
    std::optional<posix::SplitPath> split = posix::SplitDriveOrNativePath(table, path);
    if (!split) {
        return std::nullopt;
    }
    // With "d:" at "/mnt/usb", "d:\a\..\b.txt" has the single component "b.txt" left and becomes
    // "/mnt/usb/b.txt".
    return posix::JoinNative(std::move(split->base), split->components);
}

std::string ToDrivePath(const DriveTable& table, std::string_view nativePath) {
    // A path already in drive form splits with native false and is handed back as it came.
    const std::optional<posix::SplitPath> path = posix::SplitDriveOrNativePath(table, nativePath);
    // A "\" in a native name would separate components in its drive form; the
    // split cuts at it too, so it is looked for in the whole path.
    if (!path || !path->native || nativePath.find('\\') != std::string_view::npos ||
        std::any_of(path->components.begin(), path->components.end(), NoDrivePathSpells)) {
        return std::string(nativePath);
    }
    const DriveEntry* best = nullptr;
    std::size_t bestDepth = 0;
    for (const DriveEntry& drive : table.Entries()) {
        const std::optional<posix::SplitPath> root =
            posix::SplitDriveOrNativePath(table, drive.nativeRoot);
        // Whole components are compared, so "/mnt/usb2/x" is not under "/mnt/usb". The size test
        // comes first because std::equal reads as many components from the path as the root has.
        if (!root || !root->native || root->components.size() > path->components.size() ||
            !std::equal(root->components.begin(), root->components.end(),
                        path->components.begin())) {
            continue;
        }
        // The null test lets in a root of "/", whose depth of 0 is not greater than the starting
        // 0. Between equal roots the first in the table wins.
        if (best == nullptr || root->components.size() > bestDepth) {
            best = &drive;
            bestDepth = root->components.size();
        }
    }
    if (best == nullptr) {
        return std::string(nativePath);
    }
    std::string drivePath = std::string(1, best->letter) + ":";
    // Skips the components that the root stands for: with "d:" at "/mnt/usb", depth 2,
    // "/mnt/usb/a/b.txt" becomes "d:\a\b.txt".
    for (auto it = path->components.begin() + static_cast<std::ptrdiff_t>(bestDepth);
         it != path->components.end(); ++it) {
        drivePath += '\\';
        drivePath += *it;
    }
    // The path was the drive's root itself, which is written "d:\" rather than "d:".
    if (drivePath.size() == 2) {
        drivePath += '\\';
    }
    return drivePath;
}

}  // namespace platform
