#pragma once
// Inside the POSIX back half: one read of a folder as the cursors list it, in
// steps that several threads can share for a wide folder.
//
// A read lists the folder's subdirectories (in listing order, only those on
// the drive's own file system, never a link) and its ordinary, non-hidden
// files (in the order read). Names that no drive path can spell are left out.
// A file with a walked database name (database.h) is listed apart, and only
// when it is confirmed; the confirmation runs on the thread that reads.

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// What tells a later look that a folder changed: every change of its entries
// sets its change time, which no program can set back.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
};

Stamp StampOf(const struct stat& status);
bool SameStamp(const Stamp& a, const Stamp& b);
bool SameFolder(const Stamp& a, const Stamp& b);  // device and inode

// File systems keep change times in coarse steps (up to two seconds), so a
// change made in the same step as the one before it can leave the time as it
// was. A folder changed that recently is read again rather than trusted.
bool OldEnoughToTell(const Stamp& stamp);

// True when fd's folder still carries stamp, and stamp was old enough to tell.
bool UnchangedSince(int fd, const Stamp& stamp, bool trusted);

// A read of a wide folder (more entries than one part, FolderScan::kCheckPart)
// on the window thread lets the event loop run every few milliseconds, so
// that the window never waits long for it: at the points between the parts of
// the read, while nothing the cursors report has changed. A folder of one
// part never pauses.
class ReadPauses {
  public:
    using Yield = void (*)();
    explicit ReadPauses(Yield yield);
    // Yields when a pause is due.
    void BetweenParts();

  private:
    Yield yield_;
    std::chrono::steady_clock::time_point due_;
};

// How often a long read on the window thread yields (testing_hooks.h sets it for
// tests), and how long it waits for a worker at most between two looks.
std::chrono::microseconds ReadPauseEvery();
std::chrono::microseconds ReadPauseWait();
void SetReadPauseEvery(std::chrono::microseconds interval);  // negative: the default

struct NameRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The result of a read. Names are kept in one buffer, each followed by a NUL
// so that it can be opened as it stands.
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
    // The files confirmed as walked databases.
    template <typename Visit>
    void ForEachDatabase(Visit visit) const {
        for (const NameRef& file : databases_) {
            visit(Name(file));
        }
    }
    // Index of the subdirectory called exactly name, if listed.
    std::optional<std::size_t> FindSubdirectory(std::string_view name) const;
    // Memory held, for keeping a read-ahead within its bounds.
    std::size_t Bytes() const;

  private:
    friend class FolderScan;
    std::string_view Name(const NameRef& ref) const {
        return std::string_view(names_.data() + ref.offset, ref.length);
    }

    std::string names_;
    std::vector<NameRef> subdirectories_;
    std::vector<NameRef> files_;
    std::vector<NameRef> databases_;
};

// Reading one folder open at fd: Collect its entries, Check those whose kind
// the entry does not tell (every subdirectory: it may lie on another file
// system), then Finish. Check may run on several threads at once, each on its
// own range. Throws Failure when the folder cannot be read.
class FolderScan {
  public:
    // listSubdirectories: false reads the files alone (no subdirectory is
    // checked). driveDevice: the file system a subdirectory must lie on.
    // stop ends the read early (a Failure); seen counts the entries read so far.
    // pauses (the window thread's) are taken between blocks of entries.
    void Collect(int fd, const std::string& path, bool listSubdirectories, dev_t driveDevice,
                 const std::atomic<bool>* stop = nullptr, std::atomic<std::size_t>* seen = nullptr,
                 ReadPauses* pauses = nullptr);
    std::size_t ToCheck() const { return pending_.size(); }
    void Check(int fd, std::size_t begin, std::size_t end);
    // The listing, sorted; the scan is left empty for its next folder.
    void Finish(Listing& listing);

    // Collect, Check and Finish on this thread, pausing between parts.
    void ReadAll(int fd, const std::string& path, bool listSubdirectories, dev_t driveDevice,
                 Listing& listing, ReadPauses* pauses = nullptr);

    // Subdirectories looked at in one go, between two pauses.
    static constexpr std::size_t kCheckPart = 512;

  private:
    enum Kind : unsigned char { kUnknown, kSkip, kFolder, kFile, kDatabase };
    struct Pending {
        NameRef name;
        unsigned char type;
    };
    NameRef Keep(const char* name);
    void SortSubdirectories();

    struct Keyed {
        std::uint64_t prefix;
        NameRef ref;
    };
    Listing read_;
    std::vector<Keyed> keyed_;
    std::vector<Pending> pending_;
    std::vector<Kind> kinds_;
    bool listSubdirectories_ = true;
    dev_t driveDevice_ = 0;
};

}  // namespace platform::posix
