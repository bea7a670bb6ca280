#pragma once
// The number of files the process may hold open.

namespace platform::posix {

// Enough open files for the walk's read-ahead at its widest, with room for
// the rest of the program.
inline constexpr unsigned long kEnoughOpenFiles = 4096;

// Raises the soft limit of open files towards the hard one, up to
// kEnoughOpenFiles; never lowers it. A desktop session often starts programs
// at a soft limit of 1024 while allowing far more; the program uses poll, not
// select, so descriptors above 1024 are safe. Failing to raise it leaves the
// limit as it was.
void RaiseOpenFileLimit();

}  // namespace platform::posix
