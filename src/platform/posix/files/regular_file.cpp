/*
 * Opens files for reading only once their type is known to be regular. Both other functions lead
 * to OpenRegularFileIn, which checks the name before opening and the descriptor afterwards, so
 * callers get a descriptor that passed both checks or a Failure.
 */
#include "platform/posix/files/regular_file.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"

namespace platform::posix {

namespace {

void RequireRegular(const struct stat& status, const std::string& shownPath) {
    if (!S_ISREG(status.st_mode)) {
        throw Failure(Shown(platform_texts::kNotAnOrdinaryFile, {shownPath}));
    }
}

}  // namespace

UniqueFd OpenRegularFileForReading(const std::string& nativePath, const std::string& shownPath) {
    // AT_FDCWD makes a relative nativePath start at the working directory; an absolute one ignores
    // it.
    return OpenRegularFileIn(AT_FDCWD, nativePath, shownPath);
}

UniqueFd OpenRegularFileIn(int folder, const std::string& name, const std::string& shownPath) {
    // Looked at before opening, so that no special file is ever opened...
    struct stat before {};
    // Flags of 0 follow a link, so the type checked is that of the file openat would open. An
    // empty name makes no system call, so errno says nothing and ENOENT is given instead.
    if (name.empty() || fstatat(folder, name.c_str(), &before, 0) != 0) {
        ThrowSystemFailure(platform_texts::kCannotOpen, shownPath, name.empty() ? ENOENT : errno);
    }
    RequireRegular(before, shownPath);
    // ...and opened without blocking, in case it was swapped for one meanwhile.
    UniqueFd file(openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        ThrowSystemFailure(platform_texts::kCannotOpen, shownPath);
    }
    // fstat describes the file actually opened, whatever the name leads to by now.
    struct stat opened {};
    if (fstat(file.Get(), &opened) != 0) {
        ThrowSystemFailure(platform_texts::kCannotOpen, shownPath);
    }
    RequireRegular(opened, shownPath);
    return file;
}

std::string ReadRegularFileStart(const std::string& nativePath, const std::string& shownPath,
                                 std::size_t maxBytes) {
    const UniqueFd file = OpenRegularFileForReading(nativePath, shownPath);
    std::string content;
    char block[16 * 1024];
    // A short read just goes round again. With maxBytes 20000 the first read asks for 16384 bytes
    // and, if it gets them, the next for 3616; with 0 nothing is read.
    while (content.size() < maxBytes) {
        const ssize_t count =
            read(file.Get(), block, std::min(sizeof block, maxBytes - content.size()));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowSystemFailure(platform_texts::kCannotRead, shownPath);
        }
        // End of file before the limit: the content is shorter than maxBytes, which is no failure.
        if (count == 0) {
            return content;
        }
        content.append(block, static_cast<std::size_t>(count));
    }
    return content;
}

}  // namespace platform::posix
