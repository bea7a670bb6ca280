// The directory and file cursors of the drive walk.
//
// A walk enters every folder of a drive once, so the cursors are built to cost
// about what find costs: folders are opened relative to their parent (openat),
// read in large blocks (getdents) with the entry types the kernel gives, and
// only subdirectories are looked at with fstatat (to keep the walk on the
// drive's own file system). The directory cursor keeps the listings of the
// folders it came down through, so going back up ("..") re-reads a parent only
// when its change time says it changed. A file cursor pointed at the folder a
// directory cursor stands in takes its names from that cursor's read, as long
// as the folder's change time shows that nothing changed since.

#include "platform/cursors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/posix/native_path.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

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

// ---- When a listing can be trusted to be unchanged ----

// What tells a later look that a folder changed: every change of its entries
// sets its change time, which no program can set back.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
};

Stamp StampOf(const struct stat& status) {
    return Stamp{status.st_dev, status.st_ino, status.st_ctim};
}

bool SameStamp(const Stamp& a, const Stamp& b) {
    return a.device == b.device && a.inode == b.inode && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
}

// File systems keep change times in coarse steps (up to two seconds), so a
// change made in the same step as the one before it can leave the time as it
// was. A folder changed that recently is read again rather than trusted.
constexpr time_t kCoarsestTimeStep = 2;

bool OldEnoughToTell(const Stamp& stamp) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return stamp.changed.tv_sec + kCoarsestTimeStep < now.tv_sec;
}

// ---- One read of a folder ----

struct NameRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The subdirectories of a folder (in listing order) and its ordinary,
// non-hidden files (in the order read). Names are kept in one buffer, each
// followed by a NUL so that it can be opened as it stands.
class Listing {
  public:
    std::size_t SubdirectoryCount() const { return subdirectories_.size(); }
    std::string_view Subdirectory(std::size_t index) const { return Name(subdirectories_[index]); }
    const char* SubdirectoryCString(std::size_t index) const {
        return names_.data() + subdirectories_[index].offset;
    }
    template <typename Visit>
    void ForEachFile(Visit visit) const {
        for (const NameRef& file : files_) {
            visit(Name(file));
        }
    }

    // Index of the subdirectory called exactly name, if listed.
    std::optional<std::size_t> FindSubdirectory(std::string_view name) const {
        const auto found = std::lower_bound(subdirectories_.begin(), subdirectories_.end(), name,
                                            [this](const NameRef& entry, std::string_view key) {
                                                return LessIgnoringCase(Name(entry), key);
                                            });
        if (found == subdirectories_.end() || Name(*found) != name) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(found - subdirectories_.begin());
    }

    // Reads the folder open at fd from its current position. Subdirectories
    // are listed only when listSubdirectories, and only those on driveDevice.
    void Read(int fd, const std::string& path, bool listSubdirectories, dev_t driveDevice);

  private:
    std::string_view Name(const NameRef& ref) const {
        return std::string_view(names_.data() + ref.offset, ref.length);
    }
    NameRef Keep(const char* name);
    void Classify(int fd, unsigned char type, const char* name, bool listSubdirectories,
                  dev_t driveDevice);

    std::string names_;
    std::vector<NameRef> subdirectories_;
    std::vector<NameRef> files_;
};

NameRef Listing::Keep(const char* name) {
    const std::size_t length = std::strlen(name);
    if (names_.size() + length + 1 > std::numeric_limits<std::uint32_t>::max()) {
        throw Failure("folder too large to list");
    }
    const NameRef ref{static_cast<std::uint32_t>(names_.size()),
                      static_cast<std::uint32_t>(length)};
    names_.append(name, length + 1);
    return ref;
}

void Listing::Classify(int fd, unsigned char type, const char* name, bool listSubdirectories,
                       dev_t driveDevice) {
    bool isDirectory = type == DT_DIR;
    bool isFile = type == DT_REG;
    if (type == DT_UNKNOWN || (isDirectory && listSubdirectories)) {
        struct stat status {};
        if (fstatat(fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return;  // gone since it was read
        }
        isDirectory = S_ISDIR(status.st_mode) && status.st_dev == driveDevice;
        isFile = S_ISREG(status.st_mode);
    }
    if (isDirectory && listSubdirectories) {
        subdirectories_.push_back(Keep(name));
    } else if (isFile && name[0] != '.') {
        files_.push_back(Keep(name));
    }
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// "\" separates the components of a drive path, so a name holding one would
// name another file once joined to its folder ("emcook\..\..\x.dat"): such
// names are not listed.
bool NoDrivePathCanSpell(const char* name) {
    return std::strchr(name, '\\') != nullptr;
}

#if defined(__linux__)
// Entries straight from the kernel, many per call.
template <typename Visit>
void ForEachEntry(int fd, const std::string& path, Visit visit) {
    constexpr std::size_t kBlock = 64 * 1024;
    thread_local std::vector<char> block(kBlock);
    for (;;) {
        const ssize_t got = getdents64(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Failure(Reason("cannot read", path, errno));
        }
        if (got == 0) {
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(block.data() + at);
            at += entry->d_reclen;
            visit(entry->d_type, entry->d_name);
        }
    }
}
#else
template <typename Visit>
void ForEachEntry(int fd, const std::string& path, Visit visit) {
    const int own = dup(fd);
    DIR* directory = own < 0 ? nullptr : fdopendir(own);
    if (directory == nullptr) {
        const int error = errno;
        if (own >= 0) {
            close(own);
        }
        throw Failure(Reason("cannot read", path, error));
    }
    rewinddir(directory);
    errno = 0;
    while (const struct dirent* entry = readdir(directory)) {
        visit(entry->d_type, entry->d_name);
    }
    const int error = errno;
    closedir(directory);
    if (error != 0) {
        throw Failure(Reason("cannot read", path, error));
    }
}
#endif

void Listing::Read(int fd, const std::string& path, bool listSubdirectories, dev_t driveDevice) {
    names_.clear();
    subdirectories_.clear();
    files_.clear();
    ForEachEntry(fd, path, [&](unsigned char type, const char* name) {
        if (!IsDotOrDotDot(name) && !NoDrivePathCanSpell(name)) {
            Classify(fd, type, name, listSubdirectories, driveDevice);
        }
    });
    std::sort(
        subdirectories_.begin(), subdirectories_.end(),
        [this](const NameRef& a, const NameRef& b) { return LessIgnoringCase(Name(a), Name(b)); });
}

// ---- A folder the directory cursor stands in or came down through ----

struct Level {
    int fd = -1;
    std::string path;
    Listing listing;
    Stamp stamp;
    bool trusted = false;  // the stamp is old enough to tell a later change

    void Close() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
};

// Reads the folder open at fd into level (which takes the descriptor only when
// the read succeeds).
void ReadLevel(Level& level, int fd, const struct stat& status, const std::string& path,
               dev_t driveDevice) {
    level.stamp = StampOf(status);
    level.trusted = OldEnoughToTell(level.stamp);
    level.listing.Read(fd, path, true, driveDevice);
    level.fd = fd;
    level.path = path;
}

// ---- Sharing a read between the two cursors ----

// The folders a directory cursor stands in and came down through.
struct LevelStack {
    // levels[0 .. depth) are the current folder and the folders the cursor
    // came down through to it, the current one last; the slots after them
    // keep their buffers for the next folders entered.
    std::vector<Level> levels;
    std::size_t depth = 0;

    const Level& Current() const { return levels[depth - 1]; }
    Level& Current() { return levels[depth - 1]; }
};

// The directory cursor that read a folder last; a file cursor pointed at the
// folder it stands in takes the names from its listing, as long as the folder
// has provably not changed since.
const LevelStack* lastReader = nullptr;

// The folder the last reading directory cursor stands in, when it is path.
const Level* ReaderStandingIn(const std::string& path) {
    if (lastReader == nullptr || lastReader->depth == 0 || lastReader->Current().path != path) {
        return nullptr;
    }
    return &lastReader->Current();
}

bool UnchangedSinceRead(const Level& level) {
    struct stat status {};
    return level.trusted && fstat(level.fd, &status) == 0 &&
           SameStamp(StampOf(status), level.stamp);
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

int OpenFolder(const std::string& path) {
    const std::optional<std::string> native = posix::ResolveNativePath(path);
    if (!native) {
        throw Failure("not a folder of a drive: " + path);
    }
    const int fd = open(native->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw Failure(Reason("cannot enter", path, errno));
    }
    return fd;
}

struct stat StatusOf(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        throw Failure(Reason("cannot look at", path, error));
    }
    return status;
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
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return names;
}

const std::string kNowhere;

}  // namespace

// ======================= DirectoryCursor =======================

struct DirectoryCursor::State : LevelStack {
    Listing spare;  // for reading a parent again without losing its listing
    dev_t driveDevice = 0;
    mutable std::size_t lastListed = std::numeric_limits<std::size_t>::max();

    State() { levels.reserve(16); }
    ~State() {
        if (lastReader == this) {
            lastReader = nullptr;
        }
        for (Level& level : levels) {
            level.Close();
        }
    }

    Level& Spare() {
        if (levels.size() <= depth) {
            levels.resize(depth + 1);
        }
        return levels[depth];
    }

    std::optional<std::size_t> ListedChild(const std::string& path) const;
    void EnterChild(std::size_t index, const std::string& path);
    void EnterPath(const std::string& path);
    void GoUp();
    void LookAgain(Level& level);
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
    const Listing& listing = Current().listing;
    if (lastListed < listing.SubdirectoryCount() && listing.Subdirectory(lastListed) == name) {
        return lastListed;
    }
    return listing.FindSubdirectory(name);
}

void DirectoryCursor::State::EnterChild(std::size_t index, const std::string& path) {
    Level& child = Spare();
    const Level& parent = levels[depth - 1];
    const int fd = openat(parent.fd, parent.listing.SubdirectoryCString(index),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throw Failure(Reason("cannot enter", path, errno));
    }
    const struct stat status = StatusOf(fd, path);
    if (status.st_dev != driveDevice) {
        close(fd);
        throw Failure("on another file system: " + path);
    }
    try {
        ReadLevel(child, fd, status, path, driveDevice);
    } catch (const Failure&) {
        close(fd);
        throw;
    }
    ++depth;
    lastListed = std::numeric_limits<std::size_t>::max();
    lastReader = this;
}

void DirectoryCursor::State::EnterPath(const std::string& path) {
    const int fd = OpenFolder(path);
    const struct stat status = StatusOf(fd, path);
    const dev_t device = DriveDeviceOf(path, status);
    Level& fresh = Spare();
    try {
        ReadLevel(fresh, fd, status, path, device);
    } catch (const Failure&) {
        close(fd);
        throw;
    }
    for (std::size_t i = 0; i < depth; ++i) {
        levels[i].Close();
    }
    std::swap(levels[0], levels[depth]);
    depth = 1;
    driveDevice = device;
    lastListed = std::numeric_limits<std::size_t>::max();
    lastReader = this;
}

// Back in a folder: its listing as it stands now, read again only when the
// folder changed (or changed too recently to tell).
void DirectoryCursor::State::LookAgain(Level& level) {
    struct stat status {};
    if (fstat(level.fd, &status) != 0) {
        return;  // keep the listing it had
    }
    if (!(level.trusted && SameStamp(StampOf(status), level.stamp))) {
        try {
            if (lseek(level.fd, 0, SEEK_SET) != 0) {
                return;
            }
            spare.Read(level.fd, level.path, true, driveDevice);
            std::swap(level.listing, spare);
            level.stamp = StampOf(status);
            level.trusted = OldEnoughToTell(level.stamp);
        } catch (const Failure&) {
            return;  // keep the listing it had
        }
    }
    lastReader = this;
}

void DirectoryCursor::State::GoUp() {
    if (depth == 0) {
        throw Failure("the directory cursor stands nowhere");
    }
    lastListed = std::numeric_limits<std::size_t>::max();
    if (depth == 1) {
        const std::string parent = ParentOf(Current().path);
        if (parent == Current().path) {
            LookAgain(Current());
        } else {
            EnterPath(parent);
        }
        return;
    }
    levels[depth - 1].Close();
    --depth;
    LookAgain(Current());
}

DirectoryCursor::DirectoryCursor() : state_(std::make_unique<State>()) {}
DirectoryCursor::~DirectoryCursor() = default;

void DirectoryCursor::SetPath(const std::string& path) {
    if (path == "..") {
        state_->GoUp();
        return;
    }
    const std::string reported = Reported(path);
    if (state_->depth > 0) {
        if (const std::optional<std::size_t> index = state_->ListedChild(reported)) {
            state_->EnterChild(*index, reported);
            return;
        }
    }
    state_->EnterPath(reported);
}

const std::string& DirectoryCursor::Path() const {
    return state_->depth == 0 ? kNowhere : state_->Current().path;
}

std::size_t DirectoryCursor::ListCount() const {
    return state_->depth == 0 ? 0 : state_->Current().listing.SubdirectoryCount();
}

std::string DirectoryCursor::List(std::size_t index) const {
    if (index >= ListCount()) {
        throw Failure("no subdirectory at index " + std::to_string(index));
    }
    state_->lastListed = index;
    const Level& here = state_->Current();
    return Joined(here.path, here.listing.Subdirectory(index));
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
        const Level* reader = ReaderStandingIn(folder);
        if (reader != nullptr && UnchangedSinceRead(*reader)) {
            return MatchingNames(reader->listing, filter);
        }
        // A folder the directory cursor stands in is opened through it: the
        // same folder, without resolving its path again.
        const int fd = reader != nullptr
                           ? openat(reader->fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                           : OpenFolder(folder);
        if (fd < 0) {
            throw Failure(Reason("cannot read", folder, errno));
        }
        try {
            scratch.Read(fd, folder, false, 0);
        } catch (const Failure&) {
            close(fd);
            throw;
        }
        close(fd);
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
