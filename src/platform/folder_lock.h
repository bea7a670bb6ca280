#pragma once
// The advisory lock that keeps two cut passes off one list: it is taken on
// the working directory (the data folder) itself, no lock file is made, and
// it is released when its holder is destroyed or the process ends in any way
// (SIGKILL included).

#include <optional>

namespace platform {

class FolderLock {
  public:
    // The window's lock, shared with other windows, taken without waiting: a
    // window never refuses to start. While a cut holds the folder alone the
    // lock is pending, and TakeIfFree() takes it once that cut has ended.
    // Where the file system has no locks, the lock is without effect.
    static FolderLock SharedForWindow();
    // The lock of one cut from the command line, taken without waiting.
    // nullopt when a window or another cut holds the folder; a lock without
    // effect when the file system has no locks.
    static std::optional<FolderLock> TryExclusive();

    // True while a window's lock waits for a cut to end.
    bool Pending() const { return pending_; }
    // Takes a pending lock if the folder is free now; false while it is not.
    bool TakeIfFree();

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int descriptor, bool pending = false)
        : descriptor_(descriptor), pending_(pending) {}
    int descriptor_ = -1;   // -1: no lock held
    bool pending_ = false;  // descriptor_ is open but not yet locked
};

}  // namespace platform
