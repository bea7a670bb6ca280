#pragma once
// The benchmark's stand-in for a cold disk: its own build of the folder read
// (compiled with CRUMBSWEEP_COLD_DISK_STAND_IN) waits this long before every
// read of a folder, on whichever thread reads it. The program has no such wait.

#include <chrono>

namespace platform::posix {

void SetFolderReadDelay(std::chrono::microseconds delay);

}  // namespace platform::posix
