/*
 * Reads a regular file line by line through a block buffer that one State holds. AtEnd and
 * ReadLine both go through HasByte, which refills the block once its bytes are used up, so a line
 * may span several blocks. Line ends are dropped from the returned text, and one at the very end
 * of the file starts no further empty line.
 */
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/path_walk.h"
#include "platform/posix/read_block.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/system_failure.h"

namespace platform {

struct TextFileReader::State {
    std::string path;
    LineEnds ends = LineEnds::CarriageReturn;
    posix::UniqueFd file;
    std::vector<char> block = std::vector<char>(posix::kReadBlockSize);
    std::size_t next = 0;  // first unread byte of block
    std::size_t end = 0;   // end of the bytes read into block
    bool endOfFile = false;

    void RequireOpen() const {
        if (!file.IsOpen()) {
            throw Failure("file is closed: " + path);
        }
    }

    // True when an unread byte is in block, reading the next block if needed.
    bool HasByte() {
        // Checked even while unread bytes remain in block, so reading fails after Close instead of
        // serving leftovers.
        RequireOpen();
        while (next == end && !endOfFile) {
            const ssize_t count = read(file.Get(), block.data(), block.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                posix::ThrowSystemFailure("cannot read", path);
            }
            // A read of 0 bytes leaves next and end both 0, and endOfFile then ends the loop, so
            // later calls return false without reading again.
            next = 0;
            end = static_cast<std::size_t>(count);
            endOfFile = count == 0;
        }
        return next < end;
    }

    // The first byte in [begin, begin + count) that ends a line, or nullptr.
    const char* FindLineEnd(const char* begin, std::size_t count) const {
        // In this mode a lone LF is ordinary text and stays in the line; otherwise whichever of CR
        // and LF comes first ends it.
        if (ends == LineEnds::CarriageReturn) {
            return static_cast<const char*>(std::memchr(begin, '\r', count));
        }
        const char* found =
            std::find_if(begin, begin + count, [](char c) { return c == '\r' || c == '\n'; });
        return found == begin + count ? nullptr : found;
    }
};

TextFileReader::TextFileReader(const std::string& path, LineEnds ends)
    : state_(std::make_unique<State>()) {
    state_->path = path;
    state_->ends = ends;
    if (path.find_first_of("*?") != std::string::npos) {
        throw Failure("a pattern names no single file: " + path);
    }
    const posix::WalkedPath file = posix::WalkOrThrow(path, "cannot open");
    state_->file = posix::OpenRegularFileIn(file.folder.Get(), file.name, path);
}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::AtEnd() {
    return !state_->HasByte();
}

std::string TextFileReader::ReadLine() {
    // No string can be longer than npos, so this sets no limit.
    return ReadLine(std::string::npos);
}

std::string TextFileReader::ReadLine(std::size_t maxLength) {
    State& s = *state_;
    if (!s.HasByte()) {
        throw Failure("no line left in " + s.path);
    }
    std::string line;
    while (s.HasByte()) {
        const char* begin = s.block.data() + s.next;
        const std::size_t available = s.end - s.next;
        const char* lineEnd = s.FindLineEnd(begin, available);
        if (lineEnd == nullptr) {
            line.append(begin, available);
            s.next = s.end;
            // Checked after each block, so an endless line is given up once it passes maxLength,
            // having gathered at most about one block more.
            if (line.size() > maxLength) {
                break;
            }
            continue;
        }
        const bool carriageReturn = *lineEnd == '\r';
        line.append(begin, static_cast<std::size_t>(lineEnd - begin));
        if (line.size() > maxLength) {
            break;
        }
        s.next += static_cast<std::size_t>(lineEnd - begin) + 1;
        // CR LF counts as one line end in both modes. HasByte may load the next block here, so the
        // pair is recognised even when CR is the last byte of one block and LF the first of the
        // next.
        if (carriageReturn && s.HasByte() && s.block[s.next] == '\n') {
            ++s.next;
        }
        break;
    }
    if (line.size() > maxLength) {
        throw Failure("a line longer than " + std::to_string(maxLength) + " characters in " +
                      s.path);
    }
    return line;
}

void TextFileReader::Close() {
    if (state_->file.Close() != 0) {
        posix::ThrowSystemFailure("cannot close", state_->path);
    }
}

}  // namespace platform
