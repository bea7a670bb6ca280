// The new content goes to an anonymous file (O_TMPFILE) in the target's
// folder. Close syncs it, links it to a hidden name beside the target
// (".<name>.new-<pid>-<n>") and at once renames that over the target, so a
// named new file exists only for that moment; where the file system has no
// anonymous files, the new file bears the hidden name from the start.
// Whatever happens before the rename (a failure, a destroyed writer, the
// process ending) leaves the old content whole, and the hidden name that a
// process ending in the middle leaves behind is removed before the next save.
// A file that did not exist before is readable by its owner alone, whatever
// the umask (the program's files list where the user has been); one that did
// keeps its permissions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/interrupted_saves.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/program_turns.h"

namespace platform {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;
constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0600;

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

}  // namespace

struct TextFileWriter::State {
    std::string path;  // as given, for messages
    posix::UniqueFd folder;
    std::string name;     // the target in folder
    std::string newName;  // the new file's hidden name in folder, once it has one
    posix::UniqueFd file;
    std::optional<std::string> procName;  // set while the new file is anonymous
    std::string pending;
    bool failed = false;
    bool replaced = false;

    void RequireWritable() const {
        if (failed || replaced) {
            throw Failure("file is closed: " + path);
        }
    }

    // Keeps the target as it is when it cannot be written: a read-only file
    // stays unchanged, and nothing but a regular file is replaced.
    bool CheckTarget(struct stat& status, bool throughLink) const {
        if (name.empty()) {
            throw Failure(Shown(platform_texts::kNotAnOrdinaryFile, {path}));
        }
        if (fstatat(folder.Get(), name.c_str(), &status, throughLink ? 0 : AT_SYMLINK_NOFOLLOW) !=
            0) {
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            throw Failure(Shown(platform_texts::kNotAnOrdinaryFile, {path}));
        }
        if (faccessat(folder.Get(), name.c_str(), W_OK, 0) != 0) {
            posix::ThrowSystemFailure(platform_texts::kCannotWrite, path);
        }
        return true;
    }

    void CreateNewFile() {
        file = posix::UniqueFd(
            openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
        if (file.IsOpen()) {
            procName = ProcNameOf(file.Get());
            if (procName) {
                return;
            }
            file.Close();
        }
        CreateNamedNewFile();
    }

    void CreateNamedNewFile() {
        const bool named = TakeHiddenName([this](const std::string& candidate) {
            file = posix::UniqueFd(openat(folder.Get(), candidate.c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                          kNewFileMode));
            return file.IsOpen();
        });
        if (!named) {
            posix::ThrowSystemFailure(platform_texts::kCannotCreateBeside, path);
        }
    }

    // Gives the anonymous new file its hidden name.
    void NameNewFile() {
        const bool named = TakeHiddenName([this](const std::string& candidate) {
            return linkat(AT_FDCWD, procName->c_str(), folder.Get(), candidate.c_str(),
                          AT_SYMLINK_FOLLOW) == 0;
        });
        if (!named) {
            failed = true;
            posix::ThrowSystemFailure(platform_texts::kCannotWrite, path);
        }
    }

    // Puts the new file at the first hidden name that place() can take
    // (false, errno EEXIST: that name is taken) and keeps that name.
    bool TakeHiddenName(const std::function<bool(const std::string&)>& place) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string candidate = posix::HiddenNewName(name, attempt);
            if (place(candidate)) {
                newName = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    void Flush() {
        std::size_t written = 0;
        while (written < pending.size()) {
            const ssize_t count =
                write(file.Get(), pending.data() + written, pending.size() - written);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                failed = true;
                posix::ThrowSystemFailure(platform_texts::kCannotWrite, path);
            }
            written += static_cast<std::size_t>(count);
        }
        pending.clear();
    }

    void Replace() {
        Flush();
        if (fsync(file.Get()) != 0) {
            failed = true;
            posix::ThrowSystemFailure(platform_texts::kCannotWrite, path);
        }
        if (procName) {
            NameNewFile();
        }
        if (file.Close() != 0) {
            failed = true;
            posix::ThrowSystemFailure(platform_texts::kCannotWrite, path);
        }
        posix::BeginNewTurn();
        if (renameat(folder.Get(), newName.c_str(), folder.Get(), name.c_str()) != 0) {
            failed = true;
            posix::ThrowSystemFailure(platform_texts::kCannotReplace, path);
        }
        replaced = true;
        SyncFolder();
    }

    // Makes the rename itself durable; a folder that cannot be synced changes
    // nothing about the content, so that is not a failure.
    void SyncFolder() const {
        posix::UniqueFd readable(openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable.IsOpen()) {
            fsync(readable.Get());
        }
    }

    void Discard() {
        file.Close();
        if (!newName.empty()) {
            unlinkat(folder.Get(), newName.c_str(), 0);
        }
    }
};

TextFileWriter::TextFileWriter(const std::string& path, WriteOptions options)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    posix::WalkedPath target = options.throughLink
                                   ? posix::ReplacedFile(path)
                                   : posix::WalkOrThrow(path, platform_texts::kCannotWrite);
    s.folder = std::move(target.folder);
    s.name = std::move(target.name);
    struct stat old {};
    const bool exists = s.CheckTarget(old, options.throughLink);
    posix::RemoveInterruptedSavesIn(s.folder.Get(), s.name);
    s.CreateNewFile();
    // The umask may have taken bits from the mode asked for, or none.
    // Best effort: a failing fchmod leaves the new file no more open than the umask.
    fchmod(s.file.Get(), exists ? old.st_mode & 07777 : kNewFileMode);
}

TextFileWriter::~TextFileWriter() {
    if (!state_->replaced) {
        state_->Discard();
    }
}

void TextFileWriter::WriteLine(const std::string& line) {
    State& s = *state_;
    s.RequireWritable();
    s.pending += line;
    s.pending += "\r\n";
    if (s.pending.size() >= kFlushSize) {
        s.Flush();
    }
}

void TextFileWriter::Write(std::string_view bytes) {
    State& s = *state_;
    s.RequireWritable();
    s.pending += bytes;
    if (s.pending.size() >= kFlushSize) {
        s.Flush();
    }
}

void TextFileWriter::Close() {
    if (state_->replaced) {
        return;
    }
    state_->RequireWritable();
    state_->Replace();
}

void RemoveInterruptedSaves(const std::string& path) {
    try {
        const posix::WalkedPath target = posix::ReplacedFile(path);
        if (!target.name.empty()) {
            posix::RemoveInterruptedSavesIn(target.folder.Get(), target.name);
        }
    } catch (const Failure&) {
        // A store that cannot be reached has nothing beside it to remove.
    }
}

}  // namespace platform
