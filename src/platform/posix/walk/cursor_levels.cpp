/*
 * Decides whether a folder listing read earlier may be used again, and remembers which cursor's
 * levels were read last.
 */
#include "platform/posix/walk/cursor_levels.h"

namespace platform::posix {

namespace {
// Not owned: it points into a live cursor, which must call ForgetReader before its levels go.
std::vector<Level>* lastReader = nullptr;
}  // namespace

bool StillStands(Level& level) {
    if (!level.read.trusted) {
        return false;
    }
    if (StillFresh(level.look)) {
        return true;
    }
    if (!UnchangedSinceRead(level.read)) {
        return false;
    }
    level.look = LookNow();
    return true;
}

void SetLastReader(std::vector<Level>* levels) {
    lastReader = levels;
}

void ForgetReader(const std::vector<Level>* levels) {
    // Another cursor may have registered since; its entry stays.
    if (lastReader == levels) {
        lastReader = nullptr;
    }
}

Level* ReaderStandingIn(const std::string& path) {
    if (lastReader == nullptr || lastReader->empty() || lastReader->back().path != path) {
        return nullptr;
    }
    return &lastReader->back();
}

}  // namespace platform::posix
