#pragma once
// Inside the platform: the turns of the window thread. A new turn begins at
// every point where something of this program's own may have changed the file
// system since: every yield, every handler the toolkit runs, every file the
// platform deletes or writes. Between two of them the window thread runs the
// caller's code alone, so that a folder's look taken in one cursor call
// still stands in the next one of the same turn.

#include <cstdint>

namespace platform::posix {

std::uint64_t CurrentTurn();
void BeginNewTurn();

}  // namespace platform::posix
