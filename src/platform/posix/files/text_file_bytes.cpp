// Reading: the file is reached by the link-safe walk and opened only when it
// is a regular file.
//
// Replacing: the new content goes to an anonymous file (O_TMPFILE) in the
// target's folder. Replace syncs it, links it to a hidden name beside the
// target (".<name>.new-<pid>-<n>") and at once renames that over the target,
// so a named new file exists only for that moment; where the file system has
// no anonymous files, the new file bears the hidden name from the start.
// Whatever happens before the rename (a failure, a discarded sink, the
// process ending) leaves the old content whole, and the hidden name that a
// process ending in the middle leaves behind is removed before the next save.
// A file that did not exist before is readable by its owner alone, whatever
// the umask (the program's files list where the user has been); one that did
// keeps its permissions.
#include "platform/posix/files/text_file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/interrupted_saves.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/regular_file.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/program_turns.h"

namespace platform::posix {

namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0600;

class FileSource : public ByteSource {
  public:
    explicit FileSource(const std::string& path) : path_(path) {
        const WalkedPath file = WalkOrThrow(path, platform_texts::kCannotOpen);
        file_ = OpenRegularFileIn(file.folder.Get(), file.name, path);
    }

    std::size_t Read(std::span<char> into) override {
        while (true) {
            const ssize_t count = read(file_.Get(), into.data(), into.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                ThrowSystemFailure(platform_texts::kCannotRead, path_);
            }
            return static_cast<std::size_t>(count);
        }
    }

    void Close() override {
        if (file_.Close() != 0) {
            ThrowSystemFailure(platform_texts::kCannotClose, path_);
        }
    }

  private:
    std::string path_;
    UniqueFd file_;
};

// The file descriptor's name in /proc, through which an anonymous file is
// given a name; nullopt when /proc does not show it.
std::optional<std::string> ProcNameOf(int fd) {
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return name;
}

class FileReplacement : public ReplacingSink {
  public:
    FileReplacement(const std::string& path, WriteOptions options) : path_(path) {
        WalkedPath target = options.throughLink ? ReplacedFile(path)
                                                : WalkOrThrow(path, platform_texts::kCannotWrite);
        folder_ = std::move(target.folder);
        name_ = std::move(target.name);
        struct stat old {};
        const bool exists = CheckTarget(old, options.throughLink);
        RemoveInterruptedSavesIn(folder_.Get(), name_);
        CreateNewFile();
        // The umask may have taken bits from the mode asked for, or none.
        // Best effort: a failing fchmod leaves the new file no more open than the umask.
        fchmod(file_.Get(), exists ? old.st_mode & 07777 : kNewFileMode);
    }

    void Write(std::string_view bytes) override {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count =
                write(file_.Get(), bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                ThrowSystemFailure(platform_texts::kCannotWrite, path_);
            }
            written += static_cast<std::size_t>(count);
        }
    }

    void Replace() override {
        if (fsync(file_.Get()) != 0) {
            ThrowSystemFailure(platform_texts::kCannotWrite, path_);
        }
        if (procName_) {
            NameNewFile();
        }
        if (file_.Close() != 0) {
            ThrowSystemFailure(platform_texts::kCannotWrite, path_);
        }
        BeginNewTurn();
        if (renameat(folder_.Get(), newName_.c_str(), folder_.Get(), name_.c_str()) != 0) {
            ThrowSystemFailure(platform_texts::kCannotReplace, path_);
        }
        SyncFolder();
    }

    void Discard() override {
        file_.Close();
        if (!newName_.empty()) {
            unlinkat(folder_.Get(), newName_.c_str(), 0);
        }
    }

  private:
    // Keeps the target as it is when it cannot be written: a read-only file
    // stays unchanged, and nothing but a regular file is replaced.
    bool CheckTarget(struct stat& status, bool throughLink) const {
        if (name_.empty()) {
            throw Failure(Shown(platform_texts::kNotAnOrdinaryFile, {path_}));
        }
        if (fstatat(folder_.Get(), name_.c_str(), &status, throughLink ? 0 : AT_SYMLINK_NOFOLLOW) !=
            0) {
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            throw Failure(Shown(platform_texts::kNotAnOrdinaryFile, {path_}));
        }
        if (faccessat(folder_.Get(), name_.c_str(), W_OK, 0) != 0) {
            ThrowSystemFailure(platform_texts::kCannotWrite, path_);
        }
        return true;
    }

    void CreateNewFile() {
        file_ =
            UniqueFd(openat(folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
        if (file_.IsOpen()) {
            procName_ = ProcNameOf(file_.Get());
            if (procName_) {
                return;
            }
            file_.Close();
        }
        CreateNamedNewFile();
    }

    void CreateNamedNewFile() {
        const bool named = TakeHiddenName([this](const std::string& candidate) {
            file_ = UniqueFd(openat(folder_.Get(), candidate.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    kNewFileMode));
            return file_.IsOpen();
        });
        if (!named) {
            ThrowSystemFailure(platform_texts::kCannotCreateBeside, path_);
        }
    }

    // Gives the anonymous new file its hidden name.
    void NameNewFile() {
        const bool named = TakeHiddenName([this](const std::string& candidate) {
            return linkat(AT_FDCWD, procName_->c_str(), folder_.Get(), candidate.c_str(),
                          AT_SYMLINK_FOLLOW) == 0;
        });
        if (!named) {
            ThrowSystemFailure(platform_texts::kCannotWrite, path_);
        }
    }

    // Puts the new file at the first hidden name that place() can take
    // (false, errno EEXIST: that name is taken) and keeps that name.
    bool TakeHiddenName(const std::function<bool(const std::string&)>& place) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string candidate = HiddenNewName(name_, attempt);
            if (place(candidate)) {
                newName_ = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    // Makes the rename itself durable; a folder that cannot be synced changes
    // nothing about the content, so that is not a failure.
    void SyncFolder() const {
        UniqueFd readable(openat(folder_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable.IsOpen()) {
            fsync(readable.Get());
        }
    }

    std::string path_;  // as given, for messages
    UniqueFd folder_;
    std::string name_;     // the target in folder_
    std::string newName_;  // the new file's hidden name in folder_, once it has one
    UniqueFd file_;
    std::optional<std::string> procName_;  // set while the new file is anonymous
};

}  // namespace

std::unique_ptr<ByteSource> OpenBytesToRead(const std::string& path) {
    return std::make_unique<FileSource>(path);
}

std::unique_ptr<ReplacingSink> OpenBytesToReplace(const std::string& path, WriteOptions options) {
    return std::make_unique<FileReplacement>(path, options);
}

}  // namespace platform::posix
