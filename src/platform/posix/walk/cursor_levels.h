#pragma once
// Inside the POSIX back half: the folders the directory cursor stands in or
// came down through, and what the file cursor takes from them.

#include <memory>
#include <string>
#include <vector>

#include "platform/posix/walk/cursor_looks.h"
#include "platform/posix/walk/read_ahead.h"

namespace platform::posix {

// A folder the directory cursor stands in or came down through.
struct Level {
    std::string path;
    FolderRead read;                      // without a descriptor outside a walk session
    std::shared_ptr<ReadAheadNode> node;  // its place in the read-ahead, if any
    bool listingIsNodes = false;          // read.listing is the node's own read
    Look look;                            // read.stamp last seen current, if trusted
};

// The level's read still stands: by a look of this call or the one before,
// or by a look now.
bool StillStands(Level& level);

// The directory cursor that read a folder last; a file cursor pointed at the
// folder it stands in takes the names from its listing, as long as the folder
// has provably not changed since.
void SetLastReader(std::vector<Level>* levels);
// A directory cursor that goes away: no longer the last reader.
void ForgetReader(const std::vector<Level>* levels);
// The last reader's current folder when it is path, else nullptr.
Level* ReaderStandingIn(const std::string& path);

}  // namespace platform::posix
