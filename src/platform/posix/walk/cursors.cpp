// The directory and file cursors of the drive walk.
//
// A walk enters every folder of a drive once, so the cursors are built to cost
// about what find costs: within a walk session folders are opened relative to
// their parent (openat) and read in large blocks with the entry types the
// kernel gives (folder_read.h), and worker threads read ahead the folders the
// walk will enter next (read_ahead.h). The directory cursor keeps the listings
// of the folders it came down through, so going back up ("..") re-reads a
// parent only when its change time says it changed. A file cursor pointed at
// the folder a directory cursor stands in takes its names from that cursor's
// read, as long as the folder's change time shows that nothing changed since.
//
// A look at a folder's change time (an fstat) taken by one cursor call still
// stands in the next call of the same turn (program_turns.h): nothing of the
// program's own can have changed the folder in between, and a change from
// outside then is one that came a moment later. So a walk looks at each folder
// once when it enters it and once when it comes back to its parent; the file
// cursor and the entry of the next sibling take those looks.
//
// Within a walk session a long read on the window thread (a wide folder,
// read or waited for) yields every few milliseconds, before the cursor
// changes anything it reports; the cursor may not be used again meanwhile.

#include "platform/cursors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drives.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/posix/walk/folder_read.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/walk/program_turns.h"
#include "platform/posix/walk/read_ahead.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/settings.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

using posix::FolderRead;
using posix::Listing;
using posix::ReadAhead;
using posix::ReadAheadNode;
using posix::SharedFd;
using posix::Stamp;
using posix::UniqueFd;

// ---- Drive paths as the cursors report them ----

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsNativePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// No trailing separator, except at a root: "c:\", "/".
std::string Reported(std::string_view path) {
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    if (path.size() == 2 && path[1] == ':') {
        return std::string(path) + '\\';
    }
    return std::string(path);
}

std::string Joined(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (path.empty() || !IsSeparator(path.back())) {
        path += IsNativePath(directory) ? '/' : '\\';
    }
    path += name;
    return path;
}

// The parent directory; a root is its own parent.
std::string ParentOf(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos || last + 1 == path.size()) {
        return path;
    }
    if (last == 0) {
        return "/";
    }
    return Reported(std::string_view(path).substr(0, last));
}

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// ---- Reading a folder ----

// Cursor calls so far: a look taken in one call stands in the next (same turn).
std::uint64_t cursorCalls = 0;

// When a folder's stamp was last seen to be current.
struct Look {
    std::uint64_t turn = 0;
    std::uint64_t call = 0;  // 0: never
};

Look LookNow() {
    return Look{posix::CurrentTurn(), cursorCalls};
}

// Taken in this call or the one before, with nothing of the program's between.
bool StillFresh(const Look& look) {
    return look.call != 0 && look.turn == posix::CurrentTurn() && look.call + 1 >= cursorCalls;
}

// With a read-ahead, a wide folder's subfolders are looked at by its workers too.
FolderRead ReadOpenFolder(UniqueFd fd, const struct stat& status, const std::string& path,
                          dev_t driveDevice, ReadAhead* readAhead, posix::FolderScan& scan,
                          posix::ReadPauses* pauses) {
    FolderRead read;
    read.stamp = posix::StampOf(status);
    read.trusted = posix::OldEnoughToTell(read.stamp);
    auto listing = std::make_shared<Listing>();
    if (readAhead != nullptr) {
        readAhead->ReadFolder(fd.Get(), path, scan, *listing, pauses);
    } else {
        scan.ReadAll(fd.Get(), path, true, driveDevice, *listing, pauses);
    }
    read.listing = std::move(listing);
    read.fd = std::make_shared<const UniqueFd>(std::move(fd));
    return read;
}

struct stat StatusOf(const UniqueFd& fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) {
        throw Failure(Reason("cannot look at", path, errno));
    }
    return status;
}

// A folder named by its path, each component entered without following a
// link (path_walk.h).
UniqueFd OpenFolder(const std::string& path) {
    UniqueFd fd = posix::OpenFolderByWalking(path);
    if (!fd.IsOpen()) {
        throw Failure(Reason("cannot enter", path, errno));
    }
    return fd;
}

// The device of the drive a path lies on (a native path: of its own folder).
dev_t DriveDeviceOf(const std::string& path, const struct stat& folder) {
    if (path.size() >= 2 && path[1] == ':') {
        const DriveEntry* drive = Drives().Find(path[0]);
        struct stat root {};
        if (drive != nullptr && stat(drive->nativeRoot.c_str(), &root) == 0) {
            return root.st_dev;
        }
    }
    return folder.st_dev;
}

// ---- A folder the directory cursor stands in or came down through ----

struct Level {
    std::string path;
    FolderRead read;                      // without a descriptor outside a walk session
    std::shared_ptr<ReadAheadNode> node;  // its place in the read-ahead, if any
    bool listingIsNodes = false;          // read.listing is the node's own read
    Look look;                            // read.stamp last seen current, if trusted
};

// The directory cursor that read a folder last; a file cursor pointed at the
// folder it stands in takes the names from its listing, as long as the folder
// has provably not changed since.
std::vector<Level>* lastReader = nullptr;

Level* ReaderStandingIn(const std::string& path) {
    if (lastReader == nullptr || lastReader->empty() || lastReader->back().path != path) {
        return nullptr;
    }
    return &lastReader->back();
}

int FdOf(const FolderRead& read) {
    return read.fd ? read.fd->Get() : -1;
}

bool UnchangedSinceRead(const FolderRead& read) {
    return posix::UnchangedSince(FdOf(read), read.stamp, read.trusted);
}

// The level's read still stands: by a look of this call or the one before,
// or by a look now.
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

// ---- File name patterns ----

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// A pattern list split once, with a cheap test per pattern that rules out
// almost every name before the full match is asked.
class PatternFilter {
  public:
    explicit PatternFilter(std::string_view list) {
        for (std::size_t begin = 0;;) {
            const std::size_t end = list.find(';', begin);
            Add(list.substr(begin, end == std::string_view::npos ? end : end - begin));
            if (end == std::string_view::npos) {
                break;
            }
            begin = end + 1;
        }
    }

    bool Matches(std::string_view name) const {
        for (const Piece& piece : pieces_) {
            if (piece.hasStar ? name.size() < piece.fixedLength
                              : name.size() != piece.fixedLength) {
                continue;
            }
            if ((piece.first != 0 && Folded(name.front()) != piece.first) ||
                (piece.last != 0 && Folded(name.back()) != piece.last)) {
                continue;
            }
            if (MatchesWildcard(piece.pattern, name)) {
                return true;
            }
        }
        return false;
    }

  private:
    struct Piece {
        std::string pattern;
        std::size_t fixedLength = 0;  // characters other than "*"
        bool hasStar = false;
        unsigned char first = 0;  // folded first character, 0 when it is "*"
        unsigned char last = 0;   // folded last character, 0 when it is "*"
    };

    void Add(std::string_view pattern) {
        Piece piece;
        piece.pattern = std::string(pattern);
        piece.fixedLength = pattern.size() - static_cast<std::size_t>(
                                                 std::count(pattern.begin(), pattern.end(), '*'));
        piece.hasStar = piece.fixedLength != pattern.size();
        if (!pattern.empty() && pattern.front() != '*') {
            piece.first = Folded(pattern.front());
        }
        if (!pattern.empty() && pattern.back() != '*') {
            piece.last = Folded(pattern.back());
        }
        pieces_.push_back(std::move(piece));
    }

    std::vector<Piece> pieces_;
};

std::vector<std::string> MatchingNames(const Listing& listing, const PatternFilter& filter) {
    std::vector<std::string> names;
    listing.ForEachFile([&](std::string_view name) {
        if (filter.Matches(name)) {
            names.emplace_back(name);
        }
    });
    listing.ForEachDatabase([&](std::string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return names;
}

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
        if (lastReader == &levels) {
            lastReader = nullptr;
        }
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
        throw Failure(Reason("cannot enter", path, errno));
    }
    const struct stat status = StatusOf(fd, path);
    if (status.st_dev != driveDevice) {
        throw Failure("on another file system: " + path);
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
    lastReader = &levels;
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
    lastReader = &levels;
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
    lastReader = &levels;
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
    ++cursorCalls;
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

std::size_t DirectoryCursor::FoldersTakenFromReadAhead() const {
    return state_->takenFromReadAhead;
}

std::size_t DirectoryCursor::FoldersEntered() const {
    return state_->entered;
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

void DirectoryCursor::WaitForReadAhead() const {
    if (state_->readAhead) {
        state_->readAhead->WaitUntilSettled();
    }
}

// ======================= FileCursor =======================

struct FileCursor::State {
    std::string pattern;
    PatternFilter filter;
    std::string path;
    std::vector<std::string> names;
    Listing scratch;

    explicit State(std::string p) : pattern(std::move(p)), filter(pattern) {}

    std::vector<std::string> NamesIn(const std::string& folder) {
        ++cursorCalls;
        Level* reader = ReaderStandingIn(folder);
        if (reader != nullptr && StillStands(*reader)) {
            return MatchingNames(*reader->read.listing, filter);
        }
        // A folder the directory cursor stands in is opened through it: the
        // same folder, without resolving its path again.
        UniqueFd fd =
            reader != nullptr && FdOf(reader->read) >= 0
                ? UniqueFd(openat(FdOf(reader->read), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
                : OpenFolder(folder);
        if (!fd.IsOpen()) {
            throw Failure(Reason("cannot read", folder, errno));
        }
        thread_local posix::FolderScan scan;
        scan.ReadAll(fd.Get(), folder, false, 0, scratch);
        return MatchingNames(scratch, filter);
    }
};

FileCursor::FileCursor(std::string pattern) : state_(std::make_unique<State>(std::move(pattern))) {}
FileCursor::~FileCursor() = default;

const std::string& FileCursor::Pattern() const {
    return state_->pattern;
}

void FileCursor::SetPattern(std::string pattern) {
    state_->pattern = std::move(pattern);
    state_->filter = PatternFilter(state_->pattern);
    if (state_->path.empty()) {
        return;
    }
    try {
        state_->names = state_->NamesIn(state_->path);
    } catch (const Failure&) {
        state_->names.clear();  // the folder is gone: nothing to list
    }
}

void FileCursor::SetPath(const std::string& path) {
    const std::string reported = Reported(path);
    state_->names = state_->NamesIn(reported);
    state_->path = reported;
}

const std::string& FileCursor::Path() const {
    return state_->path;
}

std::size_t FileCursor::ListCount() const {
    return state_->names.size();
}

const std::string& FileCursor::List(std::size_t index) const {
    if (index >= state_->names.size()) {
        throw Failure("no file at index " + std::to_string(index));
    }
    return state_->names[index];
}

}  // namespace platform
