#pragma once
// The advisory lock that keeps two cut passes off one list: it is taken on
// the working directory (the data folder) itself, no lock file is made, and
// it is released when its holder is destroyed or the process ends in any way
// (SIGKILL included).

#include <optional>

namespace platform {

class FolderLock {
  public:
    // The window's lock, shared with other windows. Waits a few seconds for
    // an exclusive holder to finish; then, or when the file system has no
    // locks, goes on without one: a window never refuses to start.
    static FolderLock SharedForWindow();
    // The lock of one cut from the command line, taken without waiting.
    // nullopt when a window or another cut holds the folder; a lock without
    // effect when the file system has no locks.
    static std::optional<FolderLock> TryExclusive();

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;  // -1: no lock held
};

}  // namespace platform
