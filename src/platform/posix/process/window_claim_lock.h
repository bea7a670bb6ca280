#pragma once
// Inside the POSIX back half: where a window's claim on a data folder lives.

#include <optional>
#include <string>

#include "platform/posix/files/unique_fd.h"

namespace platform::posix {

struct ClaimPlace {
    std::string lockPath;    // the lock windows take exclusively
    std::string socketPath;  // where the holder listens
};

// The claim of the working directory, named by its device and inode number,
// in the user's private runtime folder ($XDG_RUNTIME_DIR/crumbsweep, or
// /tmp/crumbsweep-UID made for the user alone). nullopt when there is none
// that belongs to the user alone.
std::optional<ClaimPlace> ClaimPlaceOfWorkingDirectory();

enum class ClaimAttempt { Taken, HeldElsewhere, Unavailable };

// Opens (making it if need be) the lock file and tries to lock it alone.
ClaimAttempt TryTakeClaim(const std::string& lockPath, UniqueFd& lock);
// Waits for the lock of an open lock file.
bool WaitForClaim(const UniqueFd& lock);

}  // namespace platform::posix
