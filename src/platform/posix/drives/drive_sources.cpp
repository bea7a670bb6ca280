/*
 * Turns two texts, the settings pairs and the mount table, into drive entries, without touching
 * the file system itself. Settings give letters directly. The mount table is first reduced to a
 * sorted list of mount points, which then receive letters in that order, so a caller can drop
 * points in between without leaving gaps in the letters.
 */
#include "platform/posix/drives/drive_sources.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace platform::posix {

namespace {

// Matched against the whole type name, and before the source is looked at: a squashfs or erofs
// image mounted from "/dev/loop0" would otherwise pass as a disk.
constexpr std::string_view kPseudoTypes[] = {"autofs",      "binfmt_misc",
                                             "bpf",         "cgroup",
                                             "cgroup2",     "configfs",
                                             "debugfs",     "devpts",
                                             "devtmpfs",    "efivarfs",
                                             "fusectl",     "hugetlbfs",
                                             "mqueue",      "nsfs",
                                             "overlay",     "proc",
                                             "pstore",      "ramfs",
                                             "rpc_pipefs",  "securityfs",
                                             "selinuxfs",   "squashfs",
                                             "sysfs",       "tmpfs",
                                             "tracefs",     "fuse.gvfsd-fuse",
                                             "fuse.portal", "fuse.lxcfs",
                                             "nfsd",        "aufs",
                                             "erofs"};

// File systems that hold real files without a device node as their source.
constexpr std::string_view kSourcelessRealTypes[] = {
    "nfs",  "nfs4", "cifs",       "smb3", "smbfs",       "9p",        "virtiofs",
    "ceph", "afs",  "fuse.sshfs", "zfs",  "fuse.rclone", "glusterfs", "fuse.glusterfs"};

bool Contains(const auto& list, std::string_view word) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

bool IsRealFileSystem(std::string_view source, std::string_view type) {
    if (Contains(kPseudoTypes, type)) {
        return false;
    }
    // The rfind from position 0 is a prefix test. A zfs source such as "tank/home" fails it and
    // gets in by its type alone.
    return Contains(kSourcelessRealTypes, type) || source.rfind("/dev/", 0) == 0;
}

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// The mount table writes space, tab, newline and backslash as "\ooo".
std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound lets an escape end the field: in "a\040", five characters long, i is 1 and i +
        // 3 is 4, the last index. A backslash without three octal digits after it is kept as it
        // stands.
        const bool octal = field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
                           IsOctal(field[i + 2]) && IsOctal(field[i + 3]);
        if (octal) {
            // For "\040" this is 0, 4 << 3 and 0, together 32, a space.
            text += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                      (field[i + 3] - '0'));
            // Together with the loop's own step this passes the whole escape, so a backslash
            // decoded from "\134" never starts another one.
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::string WithoutTrailingSlashes(std::string path) {
    // Stops at one character, so that "/" stays the root and does not become empty.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::vector<DriveEntry> DrivesFromSettings(const SettingPairs& pairs) {
    std::vector<DriveEntry> drives;
    for (const auto& [key, value] : pairs) {
        if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0])) || value.empty() ||
            value.front() != '/') {
            continue;
        }
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        // Compared after lowering, so "D" and "d" are one letter and the earlier pair keeps it.
        const bool known = std::any_of(drives.begin(), drives.end(), [letter](const DriveEntry& d) {
            return d.letter == letter;
        });
        if (!known) {
            drives.push_back({letter, WithoutTrailingSlashes(value)});
        }
    }
    std::sort(drives.begin(), drives.end(),
              [](const DriveEntry& a, const DriveEntry& b) { return a.letter < b.letter; });
    return drives;
}

std::vector<std::string> RealMountPoints(std::string_view mountsText) {
    std::vector<std::string> mountPoints;
    std::istringstream lines{std::string(mountsText)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string source, mountPoint, type;
        if (!(fields >> source >> mountPoint >> type)) {
            continue;
        }
        // Unescaped only after the line is split, since a decoded space would have cut the mount
        // point in two.
        mountPoint = WithoutTrailingSlashes(Unescaped(mountPoint));
        // The root is left out here because DrivesFromMountPoints gives it "c" by itself.
        if (mountPoint != "/" && !mountPoint.empty() && mountPoint.front() == '/' &&
            IsRealFileSystem(Unescaped(source), type)) {
            mountPoints.push_back(mountPoint);
        }
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(mountPoints.begin(), mountPoints.end());
    mountPoints.erase(std::unique(mountPoints.begin(), mountPoints.end()), mountPoints.end());
    return mountPoints;
}

std::vector<DriveEntry> DrivesFromMountPoints(const std::vector<std::string>& mountPoints) {
    std::vector<DriveEntry> drives{{'c', "/"}};
    char letter = 'd';
    for (const std::string& mountPoint : mountPoints) {
        // After "z" is given out, letter is one past it. That leaves room for 23 mount points, "d"
        // to "z"; later ones get no drive.
        if (letter > 'z') {
            break;
        }
        drives.push_back({letter++, mountPoint});
    }
    return drives;
}

}  // namespace platform::posix
