#include "platform/posix/walk/read_ahead.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>

#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"
#include "platform/testing_hooks.h"
#include "platform/texts.h"

namespace platform {

namespace {
std::atomic<std::size_t> runningWorkers{0};
}

std::size_t RunningReadAheadWorkers() {
    return runningWorkers.load();
}

namespace posix {

namespace {

// The window: how far the workers may read ahead of the walk. A folder read
// ahead costs a few hundred bytes and a descriptor (a wide one, its names), so
// the window leaves enough of the descriptors the process may still open when
// the walk starts for the walk's own folders, which it would otherwise pass
// over as folders it cannot enter: all but a fixed reserve, and with few
// descriptors free, a quarter of them. The reserve holds what the walk keeps
// open beside the window: the folders left that wait to be closed (up to two
// close batches, kCloseInBatchesOf, of a descriptor or two each), those left
// since the last lock, the walk's own levels, the reads in progress, and the
// rest of the program. A window much smaller than kMostWindowFolders lets the
// walk catch up with the workers on a busy system, and then it reads most
// folders itself: at the usual limit of 1024 descriptors a quarter is 250.
constexpr std::size_t kMostWindowFolders = 1024;
constexpr std::size_t kWindowBytes = 8 * 1024 * 1024;
constexpr std::size_t kDescriptorReserve = 384;

// The descriptors open in the process; 0 when /proc does not tell.
std::size_t OpenDescriptors() {
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr) {
        return 0;
    }
    std::size_t count = 0;
    while (const dirent* entry = readdir(listing)) {
        count += entry->d_name[0] != '.';
    }
    closedir(listing);
    return count > 0 ? count - 1 : 0;  // the listing's own
}

std::size_t WindowFolders() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kMostWindowFolders;
    }
    const std::size_t open = OpenDescriptors();
    const std::size_t free = limit.rlim_cur > open ? limit.rlim_cur - open : 0;
    const std::size_t beyondReserve = free > kDescriptorReserve ? free - kDescriptorReserve : 0;
    return std::min(std::max(free / 4, beyondReserve), kMostWindowFolders);
}
// A folder with more subdirectories than this to look at is checked by
// several threads at once, in pieces of this size.
constexpr std::size_t kCheckPiece = 512;
// How long the window thread waits for a worker's read of an ordinary folder
// before it reads the folder itself: a worker the system has not let run for
// a while must not hold the walk up. A worker already reading the folder's
// entries is given longer: the folder may be a wide one, which it then shares
// out.
constexpr std::chrono::microseconds kPatienceBefore{100};
constexpr std::chrono::microseconds kPatienceInside{10000};
// Descriptors and reads the walk is done with, let go of by a worker once
// this many wait (a folder left leaves four, one or two of them descriptors).
constexpr std::size_t kCloseInBatchesOf = 128;

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr auto kAcquire = std::memory_order_acquire;
constexpr auto kRelease = std::memory_order_release;

}  // namespace

// The look at each subdirectory of a wide folder, shared out in pieces.
struct SharedCheck {
    FolderScan scan;
    int fd = -1;
    std::size_t pieces = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable allDone;
};

BriefLock::BriefLock() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}
BriefLock::~BriefLock() {
    pthread_mutex_destroy(&mutex_);
}
void BriefLock::lock() {
    pthread_mutex_lock(&mutex_);
}
void BriefLock::unlock() {
    pthread_mutex_unlock(&mutex_);
}

bool ReadAhead::ByPlaceOfNextChild::operator()(const Node* a, const Node* b) const {
    // The place of a's next subfolder is a's key followed by a->nextChild.
    const std::size_t shorter = std::min(a->level, b->level);
    for (std::size_t i = 0; i < shorter; ++i) {
        if (a->key[i] != b->key[i]) {
            return a->key[i] < b->key[i];
        }
    }
    const auto placeAt = [](const Node* node, std::size_t i) {
        return i < node->level ? node->key[i]
                               : static_cast<std::uint32_t>(node->nextChild.load(kRelaxed));
    };
    if (a->level != b->level) {
        return placeAt(a, shorter) < placeAt(b, shorter) ||
               (placeAt(a, shorter) == placeAt(b, shorter) && a->level < b->level);
    }
    const std::size_t aNext = a->nextChild.load(kRelaxed);
    const std::size_t bNext = b->nextChild.load(kRelaxed);
    if (aNext != bNext) {
        return aNext < bNext;
    }
    return a < b;
}

ReadAhead::ReadAhead(int threads, int levels, dev_t driveDevice)
    : threadCount_(std::max(threads, 0)),
      levels_(std::clamp(levels, 0, kDeepestLevel)),
      driveDevice_(driveDevice),
      windowFolders_(WindowFolders()),
      wakeBelow_(windowFolders_ - windowFolders_ / 4) {}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard<BriefLock> lock(mutex_);
        stopping_.store(true);
    }
    workReady_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    std::lock_guard<BriefLock> lock(mutex_);
    TakeLeaves();
    if (root_) {
        Discard(*root_);
    }
    root_.reset();
}

void ReadAhead::StartWorkers() {
    // Threads started here, by the window thread, run with its rights. When
    // the system gives no more threads, the walk goes on with those it gave.
    for (int i = 0; i < threadCount_; ++i) {
        ++runningWorkers;  // counted from here, so that a count taken at once sees them
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            --runningWorkers;
            break;
        }
        pthread_setname_np(workers_.back().native_handle(), "read-ahead");
    }
}

// The descriptors of folders left come on top of the window until they are
// closed: a worker is woken to close them once about half a window of them
// wait. A woken worker may still not run for a long while on a busy system;
// meanwhile the walk leaves folder after folder, so the window thread closes
// them itself at twice the batch, before they take the descriptors its own
// opens (and the file cursor's) need.
std::size_t ReadAhead::CloseBatch() const {
    return std::clamp<std::size_t>(windowFolders_, 2, kCloseInBatchesOf);
}

bool ReadAhead::HasRoom() const {
    return held_ < windowFolders_ && heldBytes_ < kWindowBytes;
}

// How many folders the walk may leave before a hand-over takes the lock only
// to give them up: a quarter of a close batch.
std::size_t ReadAhead::LeavesPerLock() const {
    return std::max<std::size_t>(1, CloseBatch() / 4);
}

void ReadAhead::WakeWorkersIfRoom() {
    if (idleWorkers_ == 0 || open_.empty()) {
        waitingForRoom_ = false;  // no one sleeps for want of room
        return;
    }
    if (!HasRoom() || (waitingForRoom_ && held_ >= wakeBelow_)) {
        return;
    }
    waitingForRoom_ = false;
    workReady_.notify_one();  // a worker that finds more to read wakes the next
}

std::shared_ptr<ReadAhead::Node> ReadAhead::SetRoot(const FolderRead& root) {
    std::lock_guard<BriefLock> lock(mutex_);
    TakeLeaves();
    if (root_) {
        Discard(*root_);
    }
    root_ = std::make_shared<Node>();
    root_->state = Node::State::Done;
    root_->read = root;
    OpenForChildren(*root_);
    if (workers_.empty()) {
        StartWorkers();
    }
    WakeWorkersIfRoom();
    return root_;
}

// A read node whose subfolders the walk will enter is offered to the workers.
void ReadAhead::OpenForChildren(Node& node) {
    const std::size_t count = node.read.listing ? node.read.listing->SubdirectoryCount() : 0;
    node.children.assign(node.level < levels_ ? count : 0, nullptr);
    node.nextChild.store(node.passed, kRelease);
    if (node.passed < node.children.size()) {
        open_.insert(&node);
        node.open = true;
    }
}

void ReadAhead::Close(Node& node) {
    if (node.open) {
        open_.erase(&node);
        node.open = false;
    }
}

void ReadAhead::Release(Node& node) {
    if (node.held) {
        node.held = false;
        --held_;
        heldBytes_ -= node.bytes;
    }
}

void ReadAhead::DiscardChildren(Node& node) {
    for (std::shared_ptr<Node>& child : node.children) {
        if (child) {
            Discard(*child);
            child.reset();
        }
    }
    node.children.clear();
}

void ReadAhead::Discard(Node& node) {
    Close(node);
    Release(node);
    node.discarded = true;
    DiscardChildren(node);
}

// The next folder in the walk's order that no one has read, as a node.
std::shared_ptr<ReadAhead::Node> ReadAhead::NextToRead() {
    if (open_.empty() || !HasRoom()) {
        return nullptr;
    }
    Node* parent = *open_.begin();
    Close(*parent);
    const std::size_t index = parent->nextChild.load(kRelaxed);
    auto node = std::make_shared<Node>();
    std::copy(parent->key, parent->key + parent->level, node->key);
    node->key[parent->level] = static_cast<std::uint32_t>(index);
    node->level = static_cast<std::uint8_t>(parent->level + 1);
    node->parent = parent;
    node->name = std::string(parent->read.listing->Subdirectory(index));
    node->parentFd = parent->read.fd;
    node->byWorker = true;
    node->held = true;
    ++held_;
    parent->children[index] = node;
    parent->nextChild.store(index + 1, kRelease);  // the slot is the window thread's now
    if (index + 1 < parent->children.size()) {
        open_.insert(parent);
        parent->open = true;
    }
    return node;
}

// A wide folder whose pieces are not all taken yet. One whose last pieces are
// being looked at needs no one else: a worker that waited for it would only
// spin on the lock its owner needs to finish.
std::shared_ptr<SharedCheck> ReadAhead::CheckWithPiecesLeft() const {
    for (auto it = helpWanted_.rbegin(); it != helpWanted_.rend(); ++it) {
        if ((*it)->next.load() < (*it)->pieces) {
            return *it;
        }
    }
    return nullptr;
}

void ReadAhead::Work() {
    std::unique_lock<BriefLock> lock(mutex_);
    std::vector<std::shared_ptr<const void>> closing;
    while (!stopping_.load()) {
        if (!toClose_.empty()) {
            closing.swap(toClose_);
            waitingToClose_.store(0);
            lock.unlock();
            closing.clear();
            lock.lock();
            continue;
        }
        if (const std::shared_ptr<SharedCheck> check = CheckWithPiecesLeft()) {
            lock.unlock();
            HelpWith(*check);
            lock.lock();
            continue;
        }
        if (const std::shared_ptr<Node> node = NextToRead()) {
            const SharedFd parentFd = std::move(node->parentFd);
            ++reading_;
            WakeWorkersIfRoom();
            lock.unlock();
            FolderRead read;
            const bool ok = ReadAsWorker(*node, parentFd, read);
            lock.lock();
            --reading_;
            Finish(node, ok, std::move(read));
            continue;
        }
        if (reading_ == 0 && helpWanted_.empty()) {
            settled_.notify_all();
        }
        if (!open_.empty() && !HasRoom()) {
            waitingForRoom_ = true;
            if (HasRoom()) {
                // The window thread's hand-over made room meanwhile; it may
                // have looked at waitingForRoom_ before it was set.
                waitingForRoom_ = false;
                continue;
            }
        }
        ++idleWorkers_;
        workReady_.wait(lock);
        --idleWorkers_;
    }
    lock.unlock();
    --runningWorkers;
}

bool ReadAhead::ReadAsWorker(Node& node, const SharedFd& parentFd, FolderRead& read) {
    try {
        return ReadFolderAhead(node, parentFd, read);
    } catch (const std::exception&) {
        // Memory ran out, above all: the window thread reads this folder itself.
        return false;
    }
}

bool ReadAhead::ReadFolderAhead(Node& node, const SharedFd& parentFd, FolderRead& read) {
    UniqueFd opened(openat(parentFd->Get(), node.name.c_str(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.IsOpen()) {
        return false;
    }
    const int fd = opened.Get();
    auto own = std::make_shared<UniqueFd>(std::move(opened));
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_dev != driveDevice_) {
        return false;
    }
    read.stamp = StampOf(status);
    read.trusted = OldEnoughToTell(read.stamp);
    node.inFolder.store(true);
    auto listing = std::make_shared<Listing>();
    try {
        thread_local FolderScan scan;
        scan.Collect(fd, node.name, true, driveDevice_, &stopping_, &node.entriesSeen);
        CheckAndFinish(scan, fd, *listing, &node);
    } catch (const Failure&) {
        return false;
    }
    if (stopping_.load()) {
        return false;
    }
    read.fd = std::move(own);
    read.listing = std::move(listing);
    return true;
}

// The look at each subdirectory, shared out when there are many; node (if
// any) is the folder's node, through which the window thread helps too.
void ReadAhead::CheckAndFinish(FolderScan& scan, int fd, Listing& listing, Node* node,
                               ReadPauses* pauses) {
    if (scan.ToCheck() <= kCheckPiece) {
        scan.Check(fd, 0, scan.ToCheck());
        scan.Finish(listing);
        return;
    }
    auto check = std::make_shared<SharedCheck>();
    check->scan = std::move(scan);
    check->fd = fd;
    check->pieces = (check->scan.ToCheck() + kCheckPiece - 1) / kCheckPiece;
    {
        std::lock_guard<BriefLock> lock(mutex_);
        if (node != nullptr && node->state != Node::State::Reading) {
            // The window thread reads it itself: the helpers are its.
            throw Failure(Shown(platform_texts::kReadGivenUp, {node->name}));
        }
        if (node != nullptr) {
            node->check = check;
        }
        helpWanted_.push_back(check);
    }
    workReady_.notify_all();
    readDone_.notify_all();  // the window thread may be waiting to help
    HelpWith(*check, pauses);
    {
        const auto allDone = [&] { return check->done.load() == check->pieces; };
        std::unique_lock<std::mutex> wait(check->mutex);
        while (!allDone()) {
            if (pauses == nullptr) {
                check->allDone.wait(wait, allDone);
            } else if (!check->allDone.wait_for(wait, ReadPauseWait(), allDone)) {
                wait.unlock();
                pauses->BetweenParts();
                wait.lock();
            }
        }
    }
    {
        std::lock_guard<BriefLock> lock(mutex_);
        if (node != nullptr) {
            node->check.reset();
        }
        helpWanted_.erase(std::find(helpWanted_.begin(), helpWanted_.end(), check));
    }
    check->scan.Finish(listing);
    scan = std::move(check->scan);
}

void ReadAhead::ReadFolder(int fd, const std::string& path, FolderScan& scan, Listing& listing,
                           ReadPauses* pauses) {
    scan.Collect(fd, path, true, driveDevice_, nullptr, nullptr, pauses);
    CheckAndFinish(scan, fd, listing, nullptr, pauses);
}

void ReadAhead::HelpWith(SharedCheck& check, ReadPauses* pauses) {
    for (std::size_t piece; (piece = check.next.fetch_add(1)) < check.pieces;) {
        if (!stopping_.load(std::memory_order_relaxed)) {
            const std::size_t begin = piece * kCheckPiece;
            check.scan.Check(check.fd, begin, std::min(begin + kCheckPiece, check.scan.ToCheck()));
        }
        if (check.done.fetch_add(1) + 1 == check.pieces) {
            std::lock_guard<std::mutex> lock(check.mutex);
            check.allDone.notify_all();
        }
        if (pauses != nullptr) {
            pauses->BetweenParts();
        }
    }
}

void ReadAhead::Finish(const std::shared_ptr<Node>& node, bool read, FolderRead result) {
    if (node->discarded || stopping_.load() || node->state != Node::State::Reading) {
        return;  // no longer wanted, or the window thread reads it itself
    }
    if (read) {
        node->read = std::move(result);
        node->bytes = node->read.listing->Bytes();
        if (node->held) {
            heldBytes_ += node->bytes;
        }
        OpenForChildren(*node);
    }
    // Last: from here on the window thread may take the node without the lock.
    node->state.store(read ? Node::State::Done : Node::State::Failed, kRelease);
    if (windowWaits_) {
        readDone_.notify_all();
    }
    WakeWorkersIfRoom();
}

// The common hand-over, without the lock: the walk enters the subfolders in
// order, and a worker has finished the one it enters. nullptr when the lock is
// needed: for anything else, and once every few folders left.
std::shared_ptr<ReadAhead::Node> ReadAhead::EnterWithoutLock(const std::shared_ptr<Node>& parent,
                                                             std::size_t index) {
    if (left_.size() >= LeavesPerLock() || index != parent->passed ||
        index >= parent->children.size() || index >= parent->nextChild.load(kAcquire)) {
        return nullptr;
    }
    const std::shared_ptr<Node>& node = parent->children[index];
    if (!node) {
        return nullptr;
    }
    const Node::State state = node->state.load(kAcquire);
    if (state != Node::State::Done && state != Node::State::Failed) {
        return nullptr;
    }
    parent->passed = index + 1;
    return node;
}

// Release without the lock; true when workers sleep for want of the room it made.
bool ReadAhead::ReleaseWithoutLock(Node& node) {
    if (!node.held) {
        return false;
    }
    node.held = false;
    const std::size_t held = held_.fetch_sub(1) - 1;
    const std::size_t bytes = heldBytes_.fetch_sub(node.bytes) - node.bytes;
    return waitingForRoom_.load() && held < wakeBelow_ && bytes < kWindowBytes;
}

std::shared_ptr<ReadAhead::Node> ReadAhead::Enter(const std::shared_ptr<Node>& parent,
                                                  std::size_t index, ReadPauses* pauses) {
    if (parent->level >= levels_) {
        return nullptr;  // below the walk's depth: nothing is read ahead there
    }
    if (std::shared_ptr<Node> node = EnterWithoutLock(parent, index)) {
        if (ReleaseWithoutLock(*node)) {
            std::lock_guard<BriefLock> lock(mutex_);
            TakeLeaves();
            WakeWorkersIfRoom();
        }
        return node;
    }
    std::unique_lock<BriefLock> lock(mutex_);
    TakeLeaves();
    // Everything before index was passed over by the walk.
    for (std::size_t i = parent->passed; i < std::min(index, parent->children.size()); ++i) {
        if (parent->children[i]) {
            Discard(*parent->children[i]);
            parent->children[i].reset();
        }
    }
    parent->passed = std::max(parent->passed, index + 1);
    if (parent->nextChild.load(kRelaxed) <= index && index < parent->children.size()) {
        Close(*parent);
        parent->nextChild.store(index + 1, kRelease);
        if (index + 1 < parent->children.size()) {
            open_.insert(parent.get());
            parent->open = true;
        }
    }
    std::shared_ptr<Node> node =
        index < parent->children.size() ? parent->children[index] : nullptr;
    if (!node) {
        node = std::make_shared<Node>();
        std::copy(parent->key, parent->key + parent->level, node->key);
        node->key[parent->level] = static_cast<std::uint32_t>(index);
        node->level = static_cast<std::uint8_t>(parent->level + 1);
        node->parent = parent.get();
        node->state = Node::State::Claimed;
        if (index < parent->children.size()) {
            parent->children[index] = node;
        }
        return node;
    }
    const auto asked = std::chrono::steady_clock::now();
    while (node->state == Node::State::Reading && !stopping_.load()) {
        if (const std::shared_ptr<SharedCheck> check = node->check;
            check && check->next.load() < check->pieces) {
            lock.unlock();
            HelpWith(*check, pauses);
            lock.lock();
            continue;
        }
        windowWaits_ = true;
        if (node->entriesSeen.load(std::memory_order_relaxed) > kCheckPiece) {
            // A wide folder: its worker shares the work out soon.
            if (pauses == nullptr) {
                readDone_.wait(lock);
            } else if (readDone_.wait_for(lock, ReadPauseWait()) == std::cv_status::timeout) {
                windowWaits_ = false;
                lock.unlock();
                pauses->BetweenParts();
                lock.lock();
            }
        } else {
            const auto patience =
                asked + (node->inFolder.load() ? kPatienceInside : kPatienceBefore);
            // With pauses, the wait is looked at again every so often: the
            // folder may turn out to be a wide one, whose wait pauses.
            const auto until =
                pauses == nullptr
                    ? patience
                    : std::min(patience, std::chrono::steady_clock::now() + ReadPauseWait());
            if (readDone_.wait_until(lock, until) == std::cv_status::timeout &&
                node->state == Node::State::Reading && !node->check &&
                node->entriesSeen.load(std::memory_order_relaxed) <= kCheckPiece &&
                std::chrono::steady_clock::now() >=
                    asked + (node->inFolder.load() ? kPatienceInside : kPatienceBefore)) {
                node->state = Node::State::Claimed;
                node->byWorker = false;
            }
        }
        windowWaits_ = false;
    }
    Release(*node);
    WakeWorkersIfRoom();
    return node;
}

void ReadAhead::Publish(const std::shared_ptr<Node>& node, const FolderRead& read) {
    std::lock_guard<BriefLock> lock(mutex_);
    TakeLeaves();
    Close(*node);
    DiscardChildren(*node);
    node->state = Node::State::Done;
    node->byWorker = false;
    node->read = read;
    node->passed = 0;
    if (!node->discarded) {
        OpenForChildren(*node);
    }
    WakeWorkersIfRoom();
}

void ReadAhead::Abandon(const std::shared_ptr<Node>& node) {
    std::lock_guard<BriefLock> lock(mutex_);
    TakeLeaves();
    Discard(*node);
}

void ReadAhead::Leave(std::shared_ptr<Node> node, SharedFd walksFd,
                      std::shared_ptr<const Listing> walksListing) {
    left_.push_back(std::move(node));
    leftovers_.push_back(std::move(walksFd));
    leftovers_.push_back(std::move(walksListing));
    if (waitingToClose_.load() >= 2 * CloseBatch()) {
        CloseLeftFolders();
    }
}

// With the lock: the folders the walk left since the last call are given up,
// in the order it left them (a folder before its parent).
void ReadAhead::TakeLeaves() {
    if (left_.empty()) {
        return;
    }
    for (std::shared_ptr<Node>& node : left_) {
        Discard(*node);
        Node* parent = node->parent;
        if (parent != nullptr && node->level > 0) {
            const std::size_t index = node->key[node->level - 1];
            if (index < parent->children.size() && parent->children[index] == node) {
                parent->children[index].reset();
            }
        }
        leftovers_.push_back(std::move(node->read.fd));
        leftovers_.push_back(std::move(node));
    }
    left_.clear();
    if (workers_.empty()) {
        leftovers_.clear();  // no worker to let go of them
        return;
    }
    // Closing a descriptor costs a system call, freeing a read some time: the workers do it.
    for (std::shared_ptr<const void>& leftover : leftovers_) {
        toClose_.push_back(std::move(leftover));
    }
    leftovers_.clear();
    waitingToClose_.store(toClose_.size());
    if (toClose_.size() >= CloseBatch() && idleWorkers_ > 0) {
        workReady_.notify_one();
    }
    WakeWorkersIfRoom();
}

void ReadAhead::CloseLeftFolders() {
    std::vector<std::shared_ptr<const void>> closing;
    {
        std::lock_guard<BriefLock> lock(mutex_);
        TakeLeaves();
        closing.swap(toClose_);
        waitingToClose_.store(0);
    }
}

void ReadAhead::WaitUntilSettled() {
    std::unique_lock<BriefLock> lock(mutex_);
    TakeLeaves();
    if (workers_.empty()) {
        return;
    }
    waitingForRoom_ = false;
    WakeWorkersIfRoom();
    settled_.wait(lock, [this] {
        return stopping_.load() ||
               (reading_ == 0 && helpWanted_.empty() && (open_.empty() || !HasRoom()) &&
                idleWorkers_ == static_cast<int>(workers_.size()));
    });
}

}  // namespace posix

}  // namespace platform
