// flock() on a descriptor of the working directory: the kernel drops the lock
// with the descriptor, so no ending of the process leaves it behind.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

int OpenWorkingDirectory() {
    // O_CLOEXEC matters for the lock: a program started by exec would otherwise inherit the
    // descriptor and keep the lock after this process closed its own.
    return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void Close(int folder) {
    if (folder >= 0) {
        close(folder);
    }
}

enum class Attempt { Locked, Busy, NoLocks };

// Never waits, because of LOCK_NB; a call interrupted by a signal is tried again. Busy means a
// conflicting lock is held; any other error, or a folder that did not open, is NoLocks.
Attempt TryLock(int folder, int operation) {
    if (folder < 0) {
        return Attempt::NoLocks;
    }
    while (flock(folder, operation | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Attempt::Busy;
        }
        if (errno != EINTR) {
            return Attempt::NoLocks;
        }
    }
    return Attempt::Locked;
}

}  // namespace

FolderLock FolderLock::SharedForWindow() {
    const int folder = OpenWorkingDirectory();
    switch (TryLock(folder, LOCK_SH)) {
        case Attempt::Locked:
            return FolderLock(folder);
        case Attempt::Busy:
            // The descriptor stays open without a lock, so that TakeIfFree can try again on it.
            return FolderLock(folder, true);
        case Attempt::NoLocks:
            break;
    }
    Close(folder);
    return FolderLock(-1);
}

// True means there is nothing left to wait for, not that a lock is held: NoLocks also ends the
// waiting, with descriptor_ back at -1.
bool FolderLock::TakeIfFree() {
    if (!pending_) {
        return true;
    }
    switch (TryLock(descriptor_, LOCK_SH)) {
        case Attempt::Busy:
            return false;
        case Attempt::Locked:
            break;
        case Attempt::NoLocks:
            Close(std::exchange(descriptor_, -1));
            break;
    }
    pending_ = false;
    return true;
}

// nullopt stands for a conflicting lock alone; where locking does not work, the result is a
// FolderLock without a descriptor.
std::optional<FolderLock> FolderLock::TryExclusive() {
    const int folder = OpenWorkingDirectory();
    switch (TryLock(folder, LOCK_EX)) {
        case Attempt::Locked:
            return FolderLock(folder);
        case Attempt::Busy:
            Close(folder);
            return std::nullopt;
        case Attempt::NoLocks:
            break;
    }
    Close(folder);
    return FolderLock(-1);
}

FolderLock::~FolderLock() {
    Close(std::exchange(descriptor_, -1));
}

// The source is left with -1, so its destructor closes nothing and the lock lives on in the new
// object.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      pending_(std::exchange(other.pending_, false)) {}

}  // namespace platform
