#pragma once
// Inside the POSIX back half: worker threads that read ahead the folders a
// drive walk will enter next, for the directory cursor.
//
// The walk goes depth first through the listings, each folder's subfolders in
// listing order, down to a fixed number of levels below its root. The workers
// read the folders it has not reached yet in that same order, as far ahead as
// the window allows (a number of folders and of bytes), with the cursors' rules:
// each folder opened relative to its parent, no link followed, nothing on
// another file system. What a worker read is a proposal: the cursor decides on
// the window thread whether it still stands (folder_read.h, Stamp).
//
// Only the cursor's calls run on the window thread; a node's read, once
// handed over by Enter, is never changed by a worker.
//
// The hand-over takes no lock in the common case: a worker publishes a
// subfolder's node by raising its parent's nextChild past it (release), and
// its read by setting the node's state (release); the window thread, which
// alone changes a slot below nextChild from then on, finds both with acquire
// loads. The bookkeeping that needs the lock (folders left, the workers'
// wake-up) is taken with the next call that takes it, or once in a while.

#include <pthread.h>
#include <atomic>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/folder_read.h"

namespace platform::posix {

using SharedFd = std::shared_ptr<const UniqueFd>;

// The read-ahead's lock is held for a few hundred nanoseconds at a time by
// many threads: it spins a little before it sleeps.
class BriefLock {
  public:
    BriefLock();
    ~BriefLock();
    BriefLock(const BriefLock&) = delete;
    BriefLock& operator=(const BriefLock&) = delete;
    void lock();
    void unlock();

  private:
    pthread_mutex_t mutex_;
};

// A folder as read once: its descriptor, its listing and its stamp then.
struct FolderRead {
    SharedFd fd;
    std::shared_ptr<const Listing> listing;
    Stamp stamp;
    bool trusted = false;  // the stamp was old enough to tell a later change
};

struct SharedCheck;

// The deepest level below its root that a read-ahead goes.
constexpr int kDeepestLevel = 15;

// A folder of the walk's tree, from the root the walk started in down to the
// folders read ahead.
struct ReadAheadNode {
    enum class State { Reading, Claimed, Done, Failed };

    std::uint32_t key[kDeepestLevel + 1] =
        {};                  // indices from the root: the place in the walk's order
    std::uint8_t level = 0;  // 0 for the root
    ReadAheadNode* parent = nullptr;
    std::string name;
    SharedFd parentFd;

    // Done or Failed is set last by a worker, once the read and the node's
    // own children are in place.
    std::atomic<State> state{State::Reading};
    bool byWorker = false;
    FolderRead read;
    std::size_t bytes = 0;

    // Ahead of the walk: counted in the window until the walk enters it.
    bool held = false;
    bool discarded = false;
    bool open = false;  // in the set of folders whose subfolders are still to be read
    // The next subfolder to hand out; the slots of children below it are set
    // (or empty for good) and no worker changes them again.
    std::atomic<std::size_t> nextChild{0};
    std::size_t passed = 0;  // subfolders before this one were passed by the walk (window's)
    std::vector<std::shared_ptr<ReadAheadNode>> children;
    std::shared_ptr<SharedCheck> check;       // a wide folder checked by several threads
    std::atomic<bool> inFolder{false};        // its worker has opened it
    std::atomic<std::size_t> entriesSeen{0};  // by the worker reading it, so far
};

class ReadAhead {
  public:
    using Node = ReadAheadNode;

    // threads workers (started with the first root), for a walk that goes
    // levels below its root, on the file system driveDevice.
    ReadAhead(int threads, int levels, dev_t driveDevice);
    // Stops the workers at once (a read in progress ends early) and joins them.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The folder the walk starts from, as the window thread read it.
    std::shared_ptr<Node> SetRoot(const FolderRead& root);

    // The walk enters the subfolder at index of parent's listing (parent's
    // own read). The node returned is Done or Failed when a worker read it,
    // or Claimed: no worker had started it, or its worker was not done soon
    // enough (a wide folder is waited for and helped with), and the caller
    // reads it and says so with Publish, or gives it up with Abandon. nullptr
    // below the walk's depth.
    // While it waits, the window thread takes pauses (folder_read.h).
    std::shared_ptr<Node> Enter(const std::shared_ptr<Node>& parent, std::size_t index,
                                ReadPauses* pauses = nullptr);
    // The caller's own read of node, which replaces any read before it.
    void Publish(const std::shared_ptr<Node>& node, const FolderRead& read);
    void Abandon(const std::shared_ptr<Node>& node);
    // The walk goes back up from node: nothing below it is needed any more.
    // walksFd and walksListing (the walk's own read of it) and the node are
    // let go of by a worker. Taken without the lock, and told to the workers
    // with the next call that takes it; when the workers have fallen behind
    // with closing the folders left before, the window thread closes them.
    void Leave(std::shared_ptr<Node> node, SharedFd walksFd,
               std::shared_ptr<const Listing> walksListing);
    // Closes at once the descriptors the walk is done with that wait for a
    // worker: the walk's own open failed for want of descriptors.
    void CloseLeftFolders();

    // A read of the folder open at fd by the window thread through scan, as a
    // worker's (on the read-ahead's file system), with the workers' help if it
    // is wide, taking pauses between its parts.
    void ReadFolder(int fd, const std::string& path, FolderScan& scan, Listing& listing,
                    ReadPauses* pauses);

    // Blocks until the workers have read all they may read for now.
    void WaitUntilSettled();

  private:
    struct ByPlaceOfNextChild {
        bool operator()(const Node* a, const Node* b) const;
    };

    void Work();
    std::shared_ptr<Node> NextToRead();
    std::shared_ptr<Node> EnterWithoutLock(const std::shared_ptr<Node>& parent, std::size_t index);
    bool ReleaseWithoutLock(Node& node);
    std::size_t LeavesPerLock() const;
    bool ReadAsWorker(Node& node, const SharedFd& parentFd, FolderRead& read);
    bool ReadFolderAhead(Node& node, const SharedFd& parentFd, FolderRead& read);
    void Finish(const std::shared_ptr<Node>& node, bool read, FolderRead result);
    std::shared_ptr<SharedCheck> CheckWithPiecesLeft() const;
    void HelpWith(SharedCheck& check, ReadPauses* pauses = nullptr);
    void CheckAndFinish(FolderScan& scan, int fd, Listing& listing, Node* node,
                        ReadPauses* pauses = nullptr);
    void Discard(Node& node);
    void TakeLeaves();
    void DiscardChildren(Node& node);
    void OpenForChildren(Node& node);
    void Close(Node& node);
    void Release(Node& node);
    void WakeWorkersIfRoom();
    bool HasRoom() const;
    std::size_t CloseBatch() const;
    void StartWorkers();

    const int threadCount_;
    const int levels_;
    const dev_t driveDevice_;
    const std::size_t windowFolders_;
    // Sleeping workers are woken once the walk has taken a quarter of the
    // window, not at every folder: a wake-up costs the window thread a system call.
    const std::size_t wakeBelow_;

    BriefLock mutex_;
    std::condition_variable_any workReady_;  // workers wait here for room or work
    std::condition_variable_any readDone_;   // the window thread waits here for a read
    std::condition_variable_any settled_;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<Node> root_;
    std::set<Node*, ByPlaceOfNextChild> open_;
    std::vector<std::shared_ptr<SharedCheck>> helpWanted_;
    std::vector<std::shared_ptr<const void>> toClose_;  // closed and freed by a worker
    std::atomic<std::size_t> waitingToClose_{0};        // toClose_'s size, read without the lock
    // The window thread's own: folders left since it last took the lock.
    std::vector<std::shared_ptr<Node>> left_;
    std::vector<std::shared_ptr<const void>> leftovers_;
    // Changed under the lock, and by the window thread's hand-over without it.
    std::atomic<std::size_t> held_{0};
    std::atomic<std::size_t> heldBytes_{0};
    int idleWorkers_ = 0;
    int reading_ = 0;
    bool windowWaits_ = false;
    std::atomic<bool> waitingForRoom_{false};  // workers sleep because the window is full
    std::vector<std::thread> workers_;
};

}  // namespace platform::posix
