#pragma once
// Inside the POSIX back half: when a cursor last saw a folder's change stamp
// to be current.
//
// A look at a folder's change time (an fstat) taken by one cursor call still
// stands in the next call of the same turn (program_turns.h): nothing of the
// program's own can have changed the folder in between, and a change from
// outside then is one that came a moment later. So a walk looks at each folder
// once when it enters it and once when it comes back to its parent; the file
// cursor and the entry of the next sibling take those looks.

#include <cstdint>

#include "platform/posix/walk/read_ahead.h"

namespace platform::posix {

// Every public call of either cursor counts once, before it looks at anything.
void CountCursorCall();

// When a folder's stamp was last seen to be current.
struct Look {
    std::uint64_t turn = 0;
    std::uint64_t call = 0;  // 0: never
};

Look LookNow();

// Taken in this call or the one before, with nothing of the program's between.
bool StillFresh(const Look& look);

// The read's descriptor, or -1 when it holds none.
int FdOf(const FolderRead& read);

bool UnchangedSinceRead(const FolderRead& read);

}  // namespace platform::posix
