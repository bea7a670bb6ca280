// Cookie databases: confirmed where they stand, read from a private copy.
//
// The copy is what lets every row count without writing beside the store:
// SQLite, opening a database, makes its "-shm" beside it and may write back
// what its "-wal" holds, so the store itself is never opened. The database and
// those of its "-wal" and "-journal" that exist are copied, through the
// descriptors the link-safe path walk gave, into a folder only this user can
// enter, ".crumbsweep-copy-<pid>-<n>" in the data folder, where SQLite takes
// them in as it would beside the store.

#include "platform/database.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/platform_texts.h"
#include "platform/posix/database/database_confirmation.h"
#include "platform/posix/database/sqlite_reading.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/folder_entries.h"
#include "platform/testing_hooks.h"

namespace platform {

namespace {

using posix::UniqueFd;

constexpr std::string_view kCopyPrefix = ".crumbsweep-copy-";
constexpr const char* kCopyName = "cookies";
constexpr const char* kRewrittenName = "rewritten";
// The journals whose rows count; "-shm" is SQLite's own index, made anew.
constexpr const char* kRollbackJournal = "-journal";
constexpr const char* kJournals[] = {"-wal", kRollbackJournal};

std::atomic<unsigned> copiesMade{0};

struct CopyHome {
    std::string path;  // as SQLite is given it
    UniqueFd fd;
};

// The folders a private copy may be made in: the data folder (the working
// directory), else $XDG_RUNTIME_DIR.
std::vector<CopyHome> CopyHomes() {
    std::vector<CopyHome> homes;
    if (char* here = getcwd(nullptr, 0)) {
        homes.push_back(CopyHome{here, UniqueFd(open(here, O_RDONLY | O_DIRECTORY | O_CLOEXEC))});
        std::free(here);
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime == '/') {
        homes.push_back(
            CopyHome{runtime, UniqueFd(open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC))});
    }
    std::erase_if(homes, [](const CopyHome& home) { return !home.fd.IsOpen(); });
    return homes;
}

std::optional<pid_t> PidOfCopyName(std::string_view name) {
    if (!name.starts_with(kCopyPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kCopyPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10) {
        return std::nullopt;
    }
    const std::string_view number = name.substr(dash + 1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (number.empty() || !std::all_of(number.begin(), number.end(), isDigit)) {
        return std::nullopt;  // not "<pid>-<n>": not a folder this program made
    }
    long long pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && pid <= INT_MAX ? std::optional<pid_t>(static_cast<pid_t>(pid)) : std::nullopt;
}

bool HasEnded(pid_t pid) {
    return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes a copy folder and the files in it; nothing in it is followed.
void RemoveCopyFolder(int home, const std::string& name) {
    UniqueFd folder(openat(home, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.IsOpen()) {
        std::vector<std::string> entries;
        posix::VisitEntries(folder.Get(), [&](std::string_view entry, const dirent&) {
            if (entry != "." && entry != "..") {
                entries.emplace_back(entry);
            }
        });
        for (const std::string& entry : entries) {
            unlinkat(folder.Get(), entry.c_str(), 0);
        }
    }
    unlinkat(home, name.c_str(), AT_REMOVEDIR);
}

// A private folder holding copies of a database and its journals, removed
// with everything in it when it goes.
class PrivateCopy {
  public:
    PrivateCopy() {
        for (CopyHome& home : CopyHomes()) {
            const std::string name = std::string(kCopyPrefix) + std::to_string(getpid()) + "-" +
                                     std::to_string(copiesMade.fetch_add(1));
            if (mkdirat(home.fd.Get(), name.c_str(), 0700) != 0) {
                continue;
            }
            UniqueFd folder(openat(home.fd.Get(), name.c_str(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!folder.IsOpen()) {
                unlinkat(home.fd.Get(), name.c_str(), AT_REMOVEDIR);
                continue;
            }
            homePath_ = home.path;
            home_ = std::move(home.fd);
            name_ = name;
            folder_ = std::move(folder);
            return;
        }
        throw Failure(Shown(platform_texts::kNoPrivateFolder));
    }
    ~PrivateCopy() { RemoveCopyFolder(home_.Get(), name_); }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // Copies size bytes of source to name in the folder. Throws Failure.
    void Add(int source, const std::string& name, off_t size) {
        UniqueFd target(openat(folder_.Get(), name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!target.IsOpen()) {
            throw Failure(Shown(platform_texts::kNoPrivateCopy));
        }
        std::vector<char> block(256 * 1024);
        for (off_t at = 0; at < size;) {
            const auto want = static_cast<std::size_t>(
                std::min<off_t>(size - at, static_cast<off_t>(block.size())));
            const ssize_t got = pread(source, block.data(), want, at);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;  // the file is shorter now: what was there is copied
            }
            for (ssize_t written = 0; written < got;) {
                const ssize_t n = write(target.Get(), block.data() + written,
                                        static_cast<std::size_t>(got - written));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    throw Failure(Shown(platform_texts::kNoPrivateCopy));
                }
                written += n;
            }
            at += got;
        }
    }

    // A rollback journal may end in a record naming a "super-journal", a file
    // SQLite deletes once it has rolled the journal back. The name is the
    // file's to give, so the record's closing magic is blanked in the copy:
    // the journal is rolled back as one of a single database.
    void ForgetSuperJournal(const std::string& name) {
        constexpr char kJournalMagic[] = {'\xd9', '\xd5', '\x05', '\xf9',
                                          '\x20', '\xa1', '\x63', '\xd7'};
        UniqueFd journal(openat(folder_.Get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!journal.IsOpen() || fstat(journal.Get(), &status) != 0) {
            throw Failure(Shown(platform_texts::kNoPrivateCopy));
        }
        const off_t at = status.st_size - static_cast<off_t>(sizeof kJournalMagic);
        char end[sizeof kJournalMagic] = {};
        if (at < 0 ||
            pread(journal.Get(), end, sizeof end, at) != static_cast<ssize_t>(sizeof end) ||
            std::memcmp(end, kJournalMagic, sizeof end) != 0) {
            return;
        }
        const char blank[sizeof kJournalMagic] = {};
        if (pwrite(journal.Get(), blank, sizeof blank, at) != static_cast<ssize_t>(sizeof blank)) {
            throw Failure(Shown(platform_texts::kNoPrivateCopy));
        }
    }

    // Hands the bytes of name in the folder to take, block by block. Throws
    // Failure when it cannot be read.
    void CopyOut(const std::string& name, const std::function<void(std::string_view)>& take) const {
        UniqueFd source(openat(folder_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!source.IsOpen()) {
            throw Failure(Shown(platform_texts::kRewrittenUnreadable));
        }
        std::vector<char> block(256 * 1024);
        for (;;) {
            const ssize_t got = read(source.Get(), block.data(), block.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                throw Failure(Shown(platform_texts::kRewrittenUnreadable));
            }
            if (got == 0) {
                return;
            }
            take(std::string_view(block.data(), static_cast<std::size_t>(got)));
        }
    }

    // The native path of name in the folder, as SQLite opens it.
    std::string PathOf(const std::string& name) const {
        return homePath_ + (homePath_.ends_with('/') ? "" : "/") + name_ + "/" + name;
    }

  private:
    std::string homePath_;
    UniqueFd home_;
    std::string name_;
    UniqueFd folder_;
};

// A regular file of folder, never through a link; not open when there is none.
UniqueFd OpenRegularIn(int folder, const std::string& name, off_t& size) {
    UniqueFd fd(
        openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!fd.IsOpen() || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return UniqueFd();
    }
    size = status.st_size;
    return fd;
}

// What tells a file changed: where it stands, its size and its last change.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec changed {};

    bool operator!=(const FileStamp& other) const {
        return device != other.device || inode != other.inode || size != other.size ||
               changed.tv_sec != other.changed.tv_sec || changed.tv_nsec != other.changed.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& status) {
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// The stamp of name in folder, never through a link; an empty one when
// nothing stands there.
FileStamp StampOf(int folder, const std::string& name) {
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return FileStamp{};
    }
    return StampOf(status);
}

// A database and those of its journals that exist, opened through the
// link-safe path walk, to be copied.
class DatabaseSources {
  public:
    explicit DatabaseSources(const std::string& path)
        : file_(posix::WalkOrThrow(path, platform_texts::kCannotRead)) {
        database_ = OpenRegularIn(file_.folder.Get(), file_.name, size_);
        if (!database_.IsOpen()) {
            posix::ThrowSystemFailure(platform_texts::kCannotRead, path,
                                      errno == 0 ? EINVAL : errno);
        }
        for (const char* suffix : kJournals) {
            Journal journal{UniqueFd(), suffix, 0};
            journal.fd = OpenRegularIn(file_.folder.Get(), file_.name + suffix, journal.size);
            if (journal.fd.IsOpen()) {
                journals_.push_back(std::move(journal));
            }
        }
    }

    // Its file and journals together exceed kDatabaseCopyLimit (a -journal
    // too: all that is copied is bounded).
    bool TooLarge() const {
        off_t total = size_;
        for (const Journal& journal : journals_) {
            total += journal.size;
        }
        return static_cast<std::size_t>(total) > kDatabaseCopyLimit;
    }

    bool JournalNotEmpty() const {
        return std::any_of(journals_.begin(), journals_.end(),
                           [](const Journal& journal) { return journal.size > 0; });
    }

    FileStamp Stamp() const {
        struct stat status {};
        fstat(database_.Get(), &status);
        return StampOf(status);
    }

    // Copies them into copy and closes them.
    void CopyInto(PrivateCopy& copy) {
        copy.Add(database_.Get(), kCopyName, size_);
        for (const Journal& journal : journals_) {
            copy.Add(journal.fd.Get(), kCopyName + journal.suffix, journal.size);
            if (journal.suffix == kRollbackJournal) {
                copy.ForgetSuperJournal(kCopyName + journal.suffix);
            }
        }
        database_.Close();
        journals_.clear();
    }

    int Folder() const { return file_.folder.Get(); }
    const std::string& Name() const { return file_.name; }

  private:
    struct Journal {
        UniqueFd fd;
        std::string suffix;
        off_t size = 0;
    };
    posix::WalkedPath file_;
    UniqueFd database_;
    off_t size_ = 0;
    std::vector<Journal> journals_;
};

// Removes the database's journals that are empty regular files.
void RemoveEmptyJournals(int folder, const std::string& name) {
    for (const char* suffix : kJournals) {
        const std::string journal = name + suffix;
        struct stat status {};
        if (fstatat(folder, journal.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_size == 0) {
            unlinkat(folder, journal.c_str(), 0);
        }
    }
}

}  // namespace

bool IsDatabaseWithTable(const std::string& path, std::span<const TableColumn> tables) {
    try {
        posix::WalkResult result = posix::WalkToLastComponent(path);
        return result.walked && !result.walked->name.empty() &&
               posix::IsDatabaseIn(result.walked->folder.Get(), result.walked->name.c_str(),
                                   tables);
    } catch (...) {
        return false;
    }
}

DatabaseReading ReadDatabaseColumn(const std::string& path, std::span<const TableColumn> tables,
                                   const std::function<void(std::string_view)>& visit) {
    DatabaseSources sources(path);
    DatabaseReading reading;
    reading.journalNotEmpty = sources.JournalNotEmpty();
    if (sources.TooLarge()) {
        reading.tooLarge = true;
        return reading;
    }
    PrivateCopy copy;
    sources.CopyInto(copy);
    posix::HardenedDatabase opened = posix::HardenedDatabase::OpenFile(copy.PathOf(kCopyName));
    if (const std::optional<TableColumn> table = opened.FirstTableHeld(tables)) {
        reading.tableHasTrigger = opened.HasTrigger(*table);
        reading.rows = opened.ReadColumn(*table, visit);
    }
    return reading;
}

std::size_t RewriteDatabaseKeeping(const std::string& path, std::span<const TableColumn> tables,
                                   const std::function<bool(std::string_view)>& keeps,
                                   const std::function<bool()>& stillFree) {
    DatabaseSources sources(path);
    if (sources.TooLarge()) {
        throw Failure(Shown(platform_texts::kDatabaseTooLarge, {path}));
    }
    if (sources.JournalNotEmpty()) {
        throw Failure(Shown(platform_texts::kJournalNotWrittenBack, {path}));
    }
    const FileStamp before = sources.Stamp();
    PrivateCopy copy;
    sources.CopyInto(copy);
    std::size_t removed = 0;
    {
        posix::HardenedDatabase opened = posix::HardenedDatabase::OpenFile(copy.PathOf(kCopyName));
        const std::optional<TableColumn> table = opened.FirstTableHeld(tables);
        if (!table || opened.HasTrigger(*table)) {
            throw Failure(Shown(platform_texts::kDatabaseNotRewritable, {path}));
        }
        removed = opened.DeleteRowsNotKept(*table, keeps);
        opened.VacuumInto(copy.PathOf(kRewrittenName));
    }
    TextFileWriter writer(path, WriteOptions{.throughLink = false});
    copy.CopyOut(kRewrittenName, [&writer](std::string_view bytes) { writer.Write(bytes); });
    if (!stillFree() || StampOf(sources.Folder(), sources.Name()) != before) {
        throw Failure(Shown(platform_texts::kDatabaseChanged, {path}));
    }
    writer.Close();
    RemoveEmptyJournals(sources.Folder(), sources.Name());
    return removed;
}

void RemoveStaleDatabaseCopies() {
    for (const CopyHome& home : CopyHomes()) {
        std::vector<std::string> stale;
        posix::VisitEntries(home.fd.Get(), [&](std::string_view name, const dirent&) {
            if (const std::optional<pid_t> pid = PidOfCopyName(name); pid && HasEnded(*pid)) {
                stale.emplace_back(name);
            }
        });
        for (const std::string& name : stale) {
            RemoveCopyFolder(home.fd.Get(), name);
        }
    }
}

bool BytesHoldTable(std::string_view bytes, std::span<const TableColumn> tables) {
    return posix::HardenedDatabase::OpenBytes(bytes).FirstTableHeld(tables).has_value();
}

DatabaseReading ReadColumnOfBytes(std::string_view bytes, std::span<const TableColumn> tables,
                                  const std::function<void(std::string_view)>& visit) {
    posix::HardenedDatabase opened = posix::HardenedDatabase::OpenBytes(bytes);
    DatabaseReading reading;
    if (const std::optional<TableColumn> table = opened.FirstTableHeld(tables)) {
        reading.rows = opened.ReadColumn(*table, visit);
    }
    return reading;
}

}  // namespace platform
