#include "platform/posix/walk/cursor_looks.h"

#include "platform/posix/walk/program_turns.h"

namespace platform::posix {

namespace {
// Cursor calls so far: a look taken in one call stands in the next (same turn).
std::uint64_t cursorCalls = 0;
}  // namespace

void CountCursorCall() {
    ++cursorCalls;
}

Look LookNow() {
    return Look{CurrentTurn(), cursorCalls};
}

bool StillFresh(const Look& look) {
    return look.call != 0 && look.turn == CurrentTurn() && look.call + 1 >= cursorCalls;
}

int FdOf(const FolderRead& read) {
    return read.fd ? read.fd->Get() : -1;
}

bool UnchangedSinceRead(const FolderRead& read) {
    return UnchangedSince(FdOf(read), read.stamp, read.trusted);
}

}  // namespace platform::posix
