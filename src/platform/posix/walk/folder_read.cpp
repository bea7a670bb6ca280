// One read of a folder: entries straight from the kernel, many per call
// (getdents), with the entry types the kernel gives; only entries whose kind
// is not told, and subdirectories (to keep the walk on the drive's own file
// system), are looked at with fstatat.

#include "platform/posix/walk/folder_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/database/database_confirmation.h"
#include "platform/posix/files/system_failure.h"
#include "platform/testing_hooks.h"
#include "platform/texts.h"
#include "platform/wildcard.h"

#ifdef CRUMBSWEEP_COLD_DISK_STAND_IN
#include <chrono>
#include <thread>
#endif

namespace platform {

namespace {

// Null means the system clock; OldEnoughToTell loads it anew on each call.
std::atomic<ChangeTimeClock> changeTimeClock{nullptr};

std::int64_t SystemSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace

void SetChangeTimeClock(ChangeTimeClock clock) {
    changeTimeClock.store(clock);
}

void SetReadPauseInterval(std::chrono::microseconds interval) {
    posix::SetReadPauseEvery(interval);
}

namespace posix {

#ifdef CRUMBSWEEP_COLD_DISK_STAND_IN
// Built into the benchmark alone: every folder read waits as on a cold disk.
namespace {
std::atomic<long> folderReadDelayMicroseconds{0};
}
void SetFolderReadDelay(std::chrono::microseconds delay) {
    folderReadDelayMicroseconds.store(static_cast<long>(delay.count()));
}
void WaitAsAColdDisk() {
    if (const long delay = folderReadDelayMicroseconds.load(); delay > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
    }
}
#else
void WaitAsAColdDisk() {}
#endif

namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// "\" separates the components of a drive path, so a name holding one would
// name another file once joined to its folder ("emcook\..\..\x.dat"): such
// names are not listed.
bool NoDrivePathCanSpell(const char* name) {
    return std::strchr(name, '\\') != nullptr;
}

// A relaxed load is enough: the flag only ends a loop, and no other data is handed over through
// it.
bool Stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

#if defined(__linux__)
// The name given to visit points into block and is overwritten by the next call to getdents64, so
// visit has to copy what it wants to keep. The block belongs to the thread, so visit must not
// start another read on the same thread.
template <typename Visit>
void ForEachEntry(int fd, const std::string& path, const std::atomic<bool>* stop,
                  std::atomic<std::size_t>* seen, ReadPauses* pauses, Visit visit) {
    constexpr std::size_t kBlock = 64 * 1024;
    thread_local std::vector<char> block(kBlock);
    std::size_t count = 0;  // a folder of more entries than one part pauses between blocks
    while (!Stopped(stop)) {
        const ssize_t got = getdents64(fd, block.data(), block.size());
        if (got < 0) {
            // An interrupted call is simply repeated, after another look at stop.
            if (errno == EINTR) {
                continue;
            }
            ThrowSystemFailure(platform_texts::kCannotRead, path, errno);
        }
        if (got == 0) {
            return;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(block.data() + at);
            // Records differ in length, so the step comes from the record itself.
            at += entry->d_reclen;
            visit(entry->d_type, entry->d_name);
            ++count;
            if (seen != nullptr) {
                seen->fetch_add(1, std::memory_order_relaxed);
            }
        }
        // The block is used up at this point, so whatever the pause runs on this thread may refill
        // it. A folder of 512 entries or fewer never gets here with a pause.
        if (pauses != nullptr && count > FolderScan::kCheckPart) {
            pauses->BetweenParts();
        }
    }
    // Reached only when stop was set: a complete read returns above at got == 0. A partial listing
    // therefore never passes for a whole one.
    throw Failure(Shown(platform_texts::kReadStopped, {path}));
}
#else
template <typename Visit>
void ForEachEntry(int fd, const std::string& path, const std::atomic<bool>* stop,
                  std::atomic<std::size_t>* seen, ReadPauses*, Visit visit) {
    // closedir closes the descriptor it was given, so it gets a duplicate and the caller's fd
    // stays open. The duplicate shares its read position with fd, hence the rewind below.
    const int own = dup(fd);
    DIR* directory = own < 0 ? nullptr : fdopendir(own);
    if (directory == nullptr) {
        // Saved first, because close may set errno itself.
        const int error = errno;
        if (own >= 0) {
            close(own);
        }
        ThrowSystemFailure(platform_texts::kCannotRead, path, error);
    }
    rewinddir(directory);
    errno = 0;
    while (const struct dirent* entry = readdir(directory)) {
        visit(entry->d_type, entry->d_name);
        if (seen != nullptr) {
            seen->fetch_add(1, std::memory_order_relaxed);
        }
    }
    const int error = errno;
    closedir(directory);
    if (error != 0) {
        ThrowSystemFailure(platform_texts::kCannotRead, path, error);
    }
    if (Stopped(stop)) {
        throw Failure(Shown(platform_texts::kReadStopped, {path}));
    }
}
#endif

}  // namespace

namespace {
constexpr std::chrono::microseconds kReadPauseEvery{3000};
std::atomic<long> readPauseMicroseconds{kReadPauseEvery.count()};
}  // namespace

void SetReadPauseEvery(std::chrono::microseconds interval) {
    // Zero is kept as it is and makes a pause due at every call of BetweenParts; only a negative
    // value brings back the default of 3000 microseconds.
    readPauseMicroseconds.store(interval.count() < 0 ? kReadPauseEvery.count() : interval.count());
}

std::chrono::microseconds ReadPauseEvery() {
    return std::chrono::microseconds(readPauseMicroseconds.load());
}

std::chrono::microseconds ReadPauseWait() {
    // The floor keeps a wait from shrinking to nothing when the interval is set to 0: the result
    // is then 200 microseconds.
    return std::max(ReadPauseEvery(), std::chrono::microseconds(200));
}

// The first pause falls due one interval after construction, so a read that ends sooner never
// yields.
ReadPauses::ReadPauses(Yield yield)
    : yield_(yield), due_(std::chrono::steady_clock::now() + ReadPauseEvery()) {}

void ReadPauses::BetweenParts() {
    if (yield_ == nullptr) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= due_) {
        yield_();
        // Counted from the end of the yield, not its start, so that a slow event loop does not
        // make the next pause due at once.
        due_ = std::chrono::steady_clock::now() + ReadPauseEvery();
    }
}

Stamp StampOf(const struct stat& status) {
    return Stamp{status.st_dev, status.st_ino, status.st_ctim};
}

bool SameFolder(const Stamp& a, const Stamp& b) {
    return a.device == b.device && a.inode == b.inode;
}

bool SameStamp(const Stamp& a, const Stamp& b) {
    return SameFolder(a, b) && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
}

// Both sides are whole seconds, so the comparison is strict: a folder changed at second 100 is too
// recent at 102 and old enough at 103. A change time ahead of the clock is never old enough.
bool OldEnoughToTell(const Stamp& stamp) {
    constexpr time_t kCoarsestTimeStep = 2;
    const ChangeTimeClock clock = changeTimeClock.load();
    const std::int64_t now = clock != nullptr ? clock() : SystemSeconds();
    return stamp.changed.tv_sec + kCoarsestTimeStep < now;
}

// The caller passes as trusted what it found out about the stamp's age. A missing descriptor or a
// failing fstat counts as changed, which leads to a new read rather than a stale answer.
bool UnchangedSince(int fd, const Stamp& stamp, bool trusted) {
    struct stat status {};
    return trusted && fd >= 0 && fstat(fd, &status) == 0 && SameStamp(StampOf(status), stamp);
}

std::optional<std::size_t> Listing::FindSubdirectory(std::string_view name) const {
    // The binary search relies on the order SortSubdirectories left. It ignores case, so the exact
    // comparison below turns away a name that differs only in case.
    const auto found = std::lower_bound(subdirectories_.begin(), subdirectories_.end(), name,
                                        [this](const NameRef& entry, std::string_view key) {
                                            return LessIgnoringCase(Name(entry), key);
                                        });
    if (found == subdirectories_.end() || Name(*found) != name) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - subdirectories_.begin());
}

// Capacities, not sizes: Finish swaps whole buffers into a listing, and these may hold far more
// room than its names use.
std::size_t Listing::Bytes() const {
    return sizeof(Listing) + names_.capacity() +
           (subdirectories_.capacity() + files_.capacity() + databases_.capacity()) *
               sizeof(NameRef);
}

// Returns an offset rather than a pointer, since names_ may move as it grows. The copy takes the
// NUL along: in an empty buffer "ab" becomes offset 0, length 2, and the next name starts at 3.
// The limit keeps each offset within 32 bits.
NameRef FolderScan::Keep(const char* name) {
    const std::size_t length = std::strlen(name);
    if (read_.names_.size() + length + 1 > std::numeric_limits<std::uint32_t>::max()) {
        throw Failure(Shown(platform_texts::kFolderTooLarge));
    }
    const NameRef ref{static_cast<std::uint32_t>(read_.names_.size()),
                      static_cast<std::uint32_t>(length)};
    read_.names_.append(name, length + 1);
    return ref;
}

void FolderScan::Collect(int fd, const std::string& path, bool listSubdirectories,
                         dev_t driveDevice, const std::atomic<bool>* stop,
                         std::atomic<std::size_t>* seen, ReadPauses* pauses) {
    // An earlier read that threw never got to Finish, so its leftovers are dropped here.
    read_.names_.clear();
    read_.subdirectories_.clear();
    read_.files_.clear();
    read_.databases_.clear();
    pending_.clear();
    listSubdirectories_ = listSubdirectories;
    driveDevice_ = driveDevice;
    WaitAsAColdDisk();
    ForEachEntry(fd, path, stop, seen, pauses, [&](unsigned char type, const char* name) {
        if (IsDotOrDotDot(name) || NoDrivePathCanSpell(name)) {
            return;
        }
        // Only these need a later fstatat. Links and other special entries fit neither branch and
        // drop out, as do directories when only files are wanted.
        if (type == DT_UNKNOWN || (type == DT_DIR && listSubdirectories)) {
            pending_.push_back(Pending{Keep(name), type});
        } else if (type == DT_REG && name[0] != '.') {
            if (!IsWalkedDatabaseName(name)) {
                read_.files_.push_back(Keep(name));
            } else if (IsWalkedDatabase(fd, name)) {
                // A file with a database name that is not confirmed is left out altogether, not
                // listed as an ordinary file.
                read_.databases_.push_back(Keep(name));
            }
        }
    });
    // Sized before any Check runs, so that threads write to separate elements of a vector that no
    // longer moves.
    kinds_.assign(pending_.size(), kUnknown);
}

// Writes nothing but kinds_[begin] to kinds_[end - 1] and only reads names_ and pending_, which is
// what lets threads share the work by ranges that do not overlap.
void FolderScan::Check(int fd, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        struct stat status {};
        const char* name = read_.names_.data() + pending_[i].name.offset;
        // NOLINTNEXTLINE(bugprone-branch-clone): each reason to skip a name stands alone
        if (fstatat(fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            kinds_[i] = kSkip;  // gone since it was read
        } else if (S_ISDIR(status.st_mode)) {
            // A mount point shows another device and is skipped. This comes before the test for a
            // leading dot, so hidden folders are listed while hidden files are not.
            kinds_[i] = listSubdirectories_ && status.st_dev == driveDevice_ ? kFolder : kSkip;
        } else if (!S_ISREG(status.st_mode) || name[0] == '.') {
            // Links end up here too, because fstatat was told not to follow them.
            kinds_[i] = kSkip;
        } else if (!IsWalkedDatabaseName(name)) {
            kinds_[i] = kFile;
        } else {
            kinds_[i] = IsWalkedDatabase(fd, name) ? kDatabase : kSkip;
        }
    }
}

// In listing order. Names are compared by their first eight letters folded
// into one number first, which settles almost every comparison in a wide
// folder at the cost of one integer comparison.
void FolderScan::SortSubdirectories() {
    const std::string& names = read_.names_;
    std::vector<Keyed>& keyed = keyed_;
    keyed.clear();
    for (const NameRef& ref : read_.subdirectories_) {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            // Short names are padded with zeros, so "ab" sorts before "abc".
            const auto byte =
                i < ref.length ? static_cast<unsigned char>(names[ref.offset + i]) : 0;
            const auto folded =
                static_cast<std::uint64_t>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
            // The first letter ends up in the highest byte, so comparing the numbers compares the
            // letters from left to right. This order has to agree with LessIgnoringCase, by which
            // FindSubdirectory searches.
            prefix = (prefix << 8) | folded;
        }
        keyed.push_back(Keyed{prefix, ref});
    }
    std::sort(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        return LessIgnoringCase(std::string_view(names.data() + a.ref.offset, a.ref.length),
                                std::string_view(names.data() + b.ref.offset, b.ref.length));
    });
    // Only the references move; the text in names_ stays where it is.
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        read_.subdirectories_[i] = keyed[i].ref;
    }
}

// Needs every pending entry checked: one still kUnknown would be dropped without notice.
void FolderScan::Finish(Listing& listing) {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (kinds_[i] == kFolder) {
            read_.subdirectories_.push_back(pending_[i].name);
        } else if (kinds_[i] == kFile) {
            read_.files_.push_back(pending_[i].name);
        } else if (kinds_[i] == kDatabase) {
            read_.databases_.push_back(pending_[i].name);
        }
    }
    SortSubdirectories();
    // The listing takes over the buffers just filled, and the scan keeps the old ones, emptied
    // below, so their memory serves the next folder.
    std::swap(listing, read_);
    read_.names_.clear();
    read_.subdirectories_.clear();
    read_.files_.clear();
    read_.databases_.clear();
    pending_.clear();
}

void FolderScan::ReadAll(int fd, const std::string& path, bool listSubdirectories,
                         dev_t driveDevice, Listing& listing, ReadPauses* pauses) {
    Collect(fd, path, listSubdirectories, driveDevice, nullptr, nullptr, pauses);
    // With 1200 entries to check the ranges are 0 to 512, 512 to 1024 and 1024 to 1200, with a
    // chance to pause before the second and third.
    for (std::size_t begin = 0; begin < ToCheck(); begin += kCheckPart) {
        if (begin > 0 && pauses != nullptr) {
            pauses->BetweenParts();
        }
        Check(fd, begin, std::min(begin + kCheckPart, ToCheck()));
    }
    // The first step that touches listing, so a read that throws earlier leaves the caller's
    // listing as it was.
    Finish(listing);
}

}  // namespace posix

}  // namespace platform
