#include "platform/posix/walk/program_turns.h"

namespace platform::posix {

namespace {
// The window thread's alone: workers never read or change it.
std::uint64_t turn = 0;
}  // namespace

std::uint64_t CurrentTurn() {
    return turn;
}

void BeginNewTurn() {
    ++turn;
}

}  // namespace platform::posix
