#pragma once
// Whether a running browser holds a cookie store, told without disturbing it.

#include <span>
#include <string>
#include <string_view>

namespace platform {

// True when the store at path (a drive path, files.h), or one of its
// companions (path followed by each suffix), is held by a running browser:
// - the store's folder holds a ".parentlock" on which another process holds a
//   POSIX lock (asked with F_GETLK; no lock is ever taken);
// - the store's folder, its parent or its grandparent holds a "SingletonLock"
//   link naming "<host>-<pid>" where the host is another one, or this host and
//   a live process; below "/.var/app/" (a flatpak sandbox, whose process
//   numbers are not this system's) this host counts as live whatever the pid;
// - a process whose descriptor folder (/proc/PID/fd) can be read holds the
//   store or a companion open. Descriptor folders that cannot be read (other
//   users' processes) are passed over.
// A lock left by a crash (a dead process on this host) holds nothing.
// Never throws; false when the store cannot be reached.
bool HeldByRunningBrowser(const std::string& path, std::span<const std::string_view> suffixes);

}  // namespace platform
