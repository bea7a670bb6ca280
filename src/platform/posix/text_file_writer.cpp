// Writes go to a hidden new file beside the target (".<name>.new-<pid>-<n>"),
// which is synced and renamed over the target on Close: whatever happens before
// the rename (a failure, a destroyed writer, the process ending) leaves the old
// content whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/required_native_path.h"
#include "platform/posix/system_failure.h"
#include "platform/posix/unique_fd.h"

namespace platform {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

// A symbolic link to a file is written through: its target is replaced.
std::string ReplacedFile(const std::string& nativePath) {
    struct stat status {};
    if (lstat(nativePath.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* real = realpath(nativePath.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return nativePath;
}

std::string FolderOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

std::string NameOf(const std::string& nativePath) {
    return nativePath.substr(nativePath.rfind('/') + 1);
}

}  // namespace

struct TextFileWriter::State {
    std::string path;    // as given, for messages
    std::string target;  // native
    std::string newFile;
    posix::UniqueFd file;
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
    void CheckTarget(struct stat& status, bool& exists) const {
        exists = stat(target.c_str(), &status) == 0;
        if (!exists) {
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            throw Failure("not an ordinary file: " + path);
        }
        if (access(target.c_str(), W_OK) != 0) {
            posix::ThrowSystemFailure("cannot write", path);
        }
    }

    void CreateNewFile() {
        const std::string stem =
            FolderOf(target) + "/." + NameOf(target) + ".new-" + std::to_string(getpid()) + "-";
        for (int attempt = 0;; ++attempt) {
            newFile = stem + std::to_string(attempt);
            file = posix::UniqueFd(
                open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (file.IsOpen()) {
                return;
            }
            if (errno != EEXIST || attempt == 99) {
                newFile.clear();
                posix::ThrowSystemFailure("cannot create a file beside", path);
            }
        }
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
                posix::ThrowSystemFailure("cannot write", path);
            }
            written += static_cast<std::size_t>(count);
        }
        pending.clear();
    }

    void Replace() {
        Flush();
        if (fsync(file.Get()) != 0 || file.Close() != 0) {
            failed = true;
            posix::ThrowSystemFailure("cannot write", path);
        }
        if (rename(newFile.c_str(), target.c_str()) != 0) {
            failed = true;
            posix::ThrowSystemFailure("cannot replace", path);
        }
        replaced = true;
        SyncFolder();
    }

    // Makes the rename itself durable; a folder that cannot be synced changes
    // nothing about the content, so that is not a failure.
    void SyncFolder() const {
        posix::UniqueFd folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.IsOpen()) {
            fsync(folder.Get());
        }
    }

    void Discard() {
        file.Close();
        if (!newFile.empty()) {
            unlink(newFile.c_str());
        }
    }
};

TextFileWriter::TextFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = ReplacedFile(posix::RequiredNativePath(path));
    struct stat old {};
    bool exists = false;
    s.CheckTarget(old, exists);
    s.CreateNewFile();
    if (exists) {
        // Best effort: the new file keeps the old one's permissions.
        fchmod(s.file.Get(), old.st_mode & 07777);
    }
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

void TextFileWriter::Close() {
    if (state_->replaced) {
        return;
    }
    state_->RequireWritable();
    state_->Replace();
}

}  // namespace platform
