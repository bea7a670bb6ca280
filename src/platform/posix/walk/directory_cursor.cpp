// The directory cursor of the drive walk, and the walk session it runs in.
//
// A walk enters every folder of a drive once, so the cursor is built to cost
// about what find costs: within a walk session folders are opened relative to
// their parent (openat) and read in large blocks with the entry types the
// kernel gives (folder_read.h), and worker threads read ahead the folders the
// walk will enter next (read_ahead.h). The directory cursor keeps the listings
// of the folders it came down through (cursor_levels.h), so going back up
// ("..") re-reads a parent only when its change time says it changed; a look
// at a change time stands for the rest of the turn (cursor_looks.h).
//
// Within a walk session a long read on the window thread (a wide folder,
// read or waited for) yields every few milliseconds, before the cursor
// changes anything it reports; the cursor may not be used again meanwhile.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cursors.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/cursor_levels.h"
#include "platform/posix/walk/cursor_listing.h"
#include "platform/posix/walk/cursor_looks.h"
#include "platform/posix/walk/cursor_paths.h"
#include "platform/posix/walk/folder_read.h"
#include "platform/posix/walk/read_ahead.h"
#include "platform/settings.h"
#include "platform/testing_hooks.h"
#include "platform/texts.h"

namespace platform {

namespace {

using posix::DriveDeviceOf;
using posix::FdOf;
using posix::FolderRead;
using posix::IsSeparator;
using posix::Joined;
using posix::Level;
using posix::Listing;
using posix::Look;
using posix::LookNow;
using posix::OpenFolder;
using posix::ParentOf;
using posix::ReadAhead;
using posix::ReadAheadNode;
using posix::ReadOpenFolder;
using posix::Reported;
using posix::StatusOf;
using posix::StillStands;
using posix::UnchangedSinceRead;
using posix::UniqueFd;

const std::string kNowhere;

}  // namespace

// ======================= DirectoryCursor =======================

struct DirectoryCursor::State {
    std::vector<Level> levels;  // the current folder last, the folders above it before
    dev_t driveDevice = 0;
    mutable std::size_t lastListed = std::numeric_limits<std::size_t>::max();
    std::size_t takenFromReadAhead = 0;
    std::size_t entered = 0;

    // A walk session: descriptors are kept, and read ahead when threads > 0.
    bool inSession = false;
    int sessionLevels = 0;
    int threads = 0;
    std::unique_ptr<ReadAhead> readAhead;
    // The window thread's reads; a call in progress (it may be yielding).
    posix::FolderScan scan;
    bool busy = false;

    State() { levels.reserve(16); }
    ~State() {
        posix::ForgetReader(&levels);
        readAhead.reset();  // the workers stop before anything they use goes
    }

    const Level& Current() const { return levels.back(); }
    Level& Current() { return levels.back(); }

    std::optional<std::size_t> ListedChild(const std::string& path) const;
    void EnterChild(std::size_t index, const std::string& path);
    void EnterPath(const std::string& path);
    void GoUp();
    void LookAgain(Level& level);
    bool TakeReadAhead(Level& parent, const std::shared_ptr<ReadAheadNode>& node, Level& child);
    void ReadChild(const Level& parent, const char* name, const std::string& path,
                   const std::shared_ptr<ReadAheadNode>& node, Level& child);
    std::shared_ptr<ReadAheadNode> ReadAheadNodeFor(const Level& parent, std::size_t index,
                                                    const char* name);
    // Pauses for a read of this call: yields only within a walk session.
    posix::ReadPauses Pauses() const {
        return posix::ReadPauses(inSession ? &platform::DoEvents : nullptr);
    }
    void LetGoOfDescriptors();
    void EndSession();
};

// The index of path in the current listing when it names one of its entries.
std::optional<std::size_t> DirectoryCursor::State::ListedChild(const std::string& path) const {
    const std::string& here = Current().path;
    if (path.size() <= here.size() || path.compare(0, here.size(), here) != 0) {
        return std::nullopt;
    }
    std::size_t start = here.size();
    if (!IsSeparator(here.back())) {
        if (!IsSeparator(path[start])) {
            return std::nullopt;
        }
        ++start;
    }
    const std::string_view name = std::string_view(path).substr(start);
    const Listing& listing = *Current().read.listing;
    if (lastListed < listing.SubdirectoryCount() && listing.Subdirectory(lastListed) == name) {
        return lastListed;
    }
    return listing.FindSubdirectory(name);
}

// The read-ahead's node for the subfolder at index of parent's listing.
std::shared_ptr<ReadAheadNode> DirectoryCursor::State::ReadAheadNodeFor(const Level& parent,
                                                                        std::size_t index,
                                                                        const char* name) {
    if (!readAhead || !parent.node) {
        return nullptr;
    }
    if (!parent.listingIsNodes) {
        // The parent was read again since: find the name in what was read ahead.
        const std::optional<std::size_t> at = parent.node->read.listing->FindSubdirectory(name);
        if (!at) {
            return nullptr;
        }
        index = *at;
    }
    posix::ReadPauses pauses = Pauses();
    return readAhead->Enter(parent.node, index, &pauses);
}

// A worker's read stands when the folder is provably the one the name gives
// now and unchanged since: without a look at the name, when the parent itself
// is unchanged since the listing the worker went by.
bool DirectoryCursor::State::TakeReadAhead(Level& parent,
                                           const std::shared_ptr<ReadAheadNode>& node,
                                           Level& child) {
    if (node->state != ReadAheadNode::State::Done || !node->byWorker ||
        !(parent.listingIsNodes && StillStands(parent) && UnchangedSinceRead(node->read))) {
        return false;
    }
    child.read = node->read;
    child.node = node;
    child.listingIsNodes = true;
    child.look = LookNow();
    return true;
}

// Opens the subfolder name of parent as a walk without read-ahead does, and
// takes the read-ahead's listing if it still stands, or reads it.
void DirectoryCursor::State::ReadChild(const Level& parent, const char* name,
                                       const std::string& path,
                                       const std::shared_ptr<ReadAheadNode>& node, Level& child) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd fd(openat(FdOf(parent.read), name, kFlags));
    if (!fd.IsOpen() && (errno == EMFILE || errno == ENFILE) && readAhead) {
        // Folders left wait for a worker to close them: close them now, so
        // that no folder is passed over for want of a descriptor.
        readAhead->CloseLeftFolders();
        fd = UniqueFd(openat(FdOf(parent.read), name, kFlags));
    }
    if (!fd.IsOpen()) {
        posix::ThrowSystemFailure(platform_texts::kCannotEnter, path, errno);
    }
    const struct stat status = StatusOf(fd, path);
    if (status.st_dev != driveDevice) {
        throw Failure(Shown(platform_texts::kOnAnotherFileSystem, {path}));
    }
    const Look looked = LookNow();
    if (node && node->state == ReadAheadNode::State::Done && node->byWorker && node->read.trusted &&
        posix::SameStamp(posix::StampOf(status), node->read.stamp)) {
        child.read = node->read;
        child.read.fd = std::make_shared<const UniqueFd>(std::move(fd));
        child.node = node;
        child.listingIsNodes = true;
        child.look = looked;
        ++takenFromReadAhead;
        return;
    }
    posix::ReadPauses pauses = Pauses();
    child.read =
        ReadOpenFolder(std::move(fd), status, path, driveDevice, readAhead.get(), scan, &pauses);
    child.look = looked;  // a pause since began a new turn: then it no longer stands
    if (node) {
        readAhead->Publish(node, child.read);
        child.node = node;
        child.listingIsNodes = true;
    }
}

void DirectoryCursor::State::EnterChild(std::size_t index, const std::string& path) {
    Level& parent = Current();
    const char* name = parent.read.listing->SubdirectoryCString(index);
    const std::shared_ptr<ReadAheadNode> node = ReadAheadNodeFor(parent, index, name);
    Level child;
    child.path = path;
    if (node && TakeReadAhead(parent, node, child)) {
        ++takenFromReadAhead;
    } else {
        try {
            ReadChild(parent, name, path, node, child);
        } catch (const Failure&) {
            if (node) {
                readAhead->Abandon(node);
            }
            throw;
        }
    }
    levels.push_back(std::move(child));
    ++entered;
    lastListed = std::numeric_limits<std::size_t>::max();
    posix::SetLastReader(&levels);
}

void DirectoryCursor::State::EnterPath(const std::string& path) {
    UniqueFd fd = OpenFolder(path);
    const struct stat status = StatusOf(fd, path);
    const dev_t device = DriveDeviceOf(path, status);
    Level fresh;
    fresh.path = path;
    fresh.look = LookNow();
    posix::ReadPauses pauses = Pauses();
    fresh.read = ReadOpenFolder(std::move(fd), status, path, device, nullptr, scan, &pauses);
    levels.clear();
    levels.push_back(std::move(fresh));
    driveDevice = device;
    ++entered;
    lastListed = std::numeric_limits<std::size_t>::max();
    posix::SetLastReader(&levels);
    if (inSession && threads > 0) {
        readAhead.reset();
        readAhead = std::make_unique<ReadAhead>(threads, sessionLevels, device);
        levels[0].node = readAhead->SetRoot(levels[0].read);
        levels[0].listingIsNodes = true;
    }
}

// Back in a folder: its listing as it stands now, read again only when the
// folder changed (or changed too recently to tell).
void DirectoryCursor::State::LookAgain(Level& level) {
    struct stat status {};
    if (FdOf(level.read) < 0 || fstat(FdOf(level.read), &status) != 0) {
        return;  // keep the listing it had
    }
    const Look looked = LookNow();
    if (!(level.read.trusted && posix::SameStamp(posix::StampOf(status), level.read.stamp))) {
        try {
            if (lseek(FdOf(level.read), 0, SEEK_SET) != 0) {
                return;
            }
            auto listing = std::make_shared<Listing>();
            posix::ReadPauses pauses = Pauses();
            if (readAhead) {
                readAhead->ReadFolder(FdOf(level.read), level.path, scan, *listing, &pauses);
            } else {
                scan.ReadAll(FdOf(level.read), level.path, true, driveDevice, *listing, &pauses);
            }
            level.read.listing = std::move(listing);
            level.read.stamp = posix::StampOf(status);
            level.read.trusted = posix::OldEnoughToTell(level.read.stamp);
            level.listingIsNodes = false;
        } catch (const Failure&) {
            return;  // keep the listing it had
        }
    }
    level.look = looked;
    posix::SetLastReader(&levels);
}

void DirectoryCursor::State::GoUp() {
    if (levels.empty()) {
        throw Failure("the directory cursor stands nowhere");
    }
    lastListed = std::numeric_limits<std::size_t>::max();
    if (levels.size() == 1 || FdOf(levels[levels.size() - 2].read) < 0) {
        const std::string parent = ParentOf(Current().path);
        if (parent == Current().path && FdOf(Current().read) >= 0) {
            LookAgain(Current());
        } else {
            EnterPath(parent);
        }
        return;
    }
    if (readAhead && Current().node) {
        readAhead->Leave(std::move(Current().node), std::move(Current().read.fd),
                         std::move(Current().read.listing));
    }
    levels.pop_back();
    LookAgain(Current());
}

void DirectoryCursor::State::LetGoOfDescriptors() {
    for (Level& level : levels) {
        level.read.fd.reset();
    }
}

void DirectoryCursor::State::EndSession() {
    readAhead.reset();
    for (Level& level : levels) {
        level.node.reset();
        level.listingIsNodes = false;
    }
    LetGoOfDescriptors();
    inSession = false;
}

DirectoryCursor::DirectoryCursor() : state_(std::make_unique<State>()) {}
DirectoryCursor::~DirectoryCursor() = default;

void DirectoryCursor::SetPath(const std::string& path) {
    State& state = *state_;
    if (state.busy) {
        throw Failure("the directory cursor is still reading a folder");
    }
    posix::CountCursorCall();
    struct Busy {
        bool& busy;
        explicit Busy(bool& flag) : busy(flag) { busy = true; }
        ~Busy() { busy = false; }
    } busy(state.busy);
    if (path == "..") {
        state.GoUp();
    } else {
        const std::string reported = Reported(path);
        std::optional<std::size_t> index;
        if (!state.levels.empty() && FdOf(state.Current().read) >= 0) {
            index = state.ListedChild(reported);
        }
        if (index) {
            state.EnterChild(*index, reported);
        } else {
            state.EnterPath(reported);
        }
    }
    if (!state.inSession) {
        state.LetGoOfDescriptors();
    }
}

const std::string& DirectoryCursor::Path() const {
    return state_->levels.empty() ? kNowhere : state_->Current().path;
}

std::size_t DirectoryCursor::ListCount() const {
    return state_->levels.empty() ? 0 : state_->Current().read.listing->SubdirectoryCount();
}

std::string DirectoryCursor::List(std::size_t index) const {
    if (index >= ListCount()) {
        throw Failure("no subdirectory at index " + std::to_string(index));
    }
    state_->lastListed = index;
    const Level& here = state_->Current();
    return Joined(here.path, here.read.listing->Subdirectory(index));
}

std::size_t DirectoryCursorProbe::FoldersTakenFromReadAhead(const DirectoryCursor& cursor) {
    return cursor.state_->takenFromReadAhead;
}

std::size_t DirectoryCursorProbe::FoldersEntered(const DirectoryCursor& cursor) {
    return cursor.state_->entered;
}

// ======================= WalkSession =======================

int ReadAheadThreads() {
    constexpr int kMostThreads = 64;
    const std::string text = ReadSetting("Crumbsweep", "Walk", "ReadAheadThreads");
    int threads = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || threads < 0 ||
        threads > kMostThreads) {
        return kDefaultReadAheadThreads;
    }
    return threads;
}

WalkSession::WalkSession(DirectoryCursor& cursor, int levels) : cursor_(cursor) {
    DirectoryCursor::State& state = *cursor_.state_;
    if (state.inSession) {
        return;  // one walk at a time: an inner session changes nothing
    }
    active_ = true;
    state.inSession = true;
    state.sessionLevels = levels;
    state.threads = ReadAheadThreads();
}

WalkSession::~WalkSession() {
    if (active_) {
        cursor_.state_->EndSession();
    }
}

void DirectoryCursorProbe::WaitForReadAhead(const DirectoryCursor& cursor) {
    if (cursor.state_->readAhead) {
        cursor.state_->readAhead->WaitUntilSettled();
    }
}

}  // namespace platform
