#pragma once
// Inside the POSIX back half: where the drive table comes from, as pure
// functions on the text they are read from.

#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/settings.h"

namespace platform::posix {

// The drives named in the "Drives" section: one key per letter, each value an
// absolute native directory. Other keys and relative values are passed over;
// the first key of a letter wins. In letter order.
std::vector<DriveEntry> DrivesFromSettings(const SettingPairs& pairs);

// The mount points of the real file systems (disks, network shares) in the
// text of /proc/self/mounts, without "/", each once, in byte order. Pseudo
// file systems (proc, sysfs, tmpfs, cgroup, overlay, squashfs images...) are
// left out.
std::vector<std::string> RealMountPoints(std::string_view mountsText);

// "c:" is "/", then "d:", "e:", ... up to "z:" for the mount points in order.
std::vector<DriveEntry> DrivesFromMountPoints(const std::vector<std::string>& mountPoints);

}  // namespace platform::posix
