#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/read_block.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/required_native_path.h"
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
    bool lastLineCut = false;

    void RequireOpen() const {
        if (!file.IsOpen()) {
            throw Failure("file is closed: " + path);
        }
    }

    // True when an unread byte is in block, reading the next block if needed.
    bool HasByte() {
        RequireOpen();
        while (next == end && !endOfFile) {
            const ssize_t count = read(file.Get(), block.data(), block.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                posix::ThrowSystemFailure("cannot read", path);
            }
            next = 0;
            end = static_cast<std::size_t>(count);
            endOfFile = count == 0;
        }
        return next < end;
    }

    // The first byte in [begin, begin + count) that ends a line, or nullptr.
    const char* FindLineEnd(const char* begin, std::size_t count) const {
        const auto* carriageReturn = static_cast<const char*>(std::memchr(begin, '\r', count));
        if (ends == LineEnds::CarriageReturn) {
            return carriageReturn;
        }
        const std::size_t beforeReturn =
            carriageReturn == nullptr ? count : static_cast<std::size_t>(carriageReturn - begin);
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', beforeReturn));
        return lineFeed != nullptr ? lineFeed : carriageReturn;
    }

    // Takes the current line's bytes, up to `room` of them, appending them to
    // *line unless line is nullptr, and consumes the line end once it is
    // reached. True when the line has ended (at its line end or the file's);
    // false when room ran out first: the rest of the line is still unread.
    bool TakeLine(std::string* line, std::size_t room) {
        while (HasByte()) {
            const char* begin = block.data() + next;
            const std::size_t available = end - next;
            const char* lineEnd = FindLineEnd(begin, available);
            const std::size_t length =
                lineEnd == nullptr ? available : static_cast<std::size_t>(lineEnd - begin);
            if (length > room) {
                if (line != nullptr) {
                    line->append(begin, room);
                }
                next += room;
                return false;
            }
            if (line != nullptr) {
                line->append(begin, length);
            }
            room -= length;
            next += length;
            if (lineEnd != nullptr) {
                ConsumeLineEnd();
                return true;
            }
        }
        return true;
    }

    // The line end at next: CR LF counts as one end in every mode.
    void ConsumeLineEnd() {
        const bool carriageReturn = block[next] == '\r';
        ++next;
        if (carriageReturn && HasByte() && block[next] == '\n') {
            ++next;
        }
    }
};

TextFileReader::TextFileReader(const std::string& path, LineEnds ends)
    : state_(std::make_unique<State>()) {
    state_->path = path;
    state_->ends = ends;
    if (path.find_first_of("*?") != std::string::npos) {
        throw Failure("a pattern names no single file: " + path);
    }
    state_->file = posix::OpenRegularFileForReading(posix::RequiredNativePath(path), path);
}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::AtEnd() {
    return !state_->HasByte();
}

std::string TextFileReader::ReadLine() {
    std::string line = ReadLineUpTo(kLineLimit);
    if (state_->lastLineCut) {
        state_->TakeLine(nullptr, static_cast<std::size_t>(-1));
    }
    return line;
}

std::string TextFileReader::ReadLineUpTo(std::size_t maxLength) {
    State& s = *state_;
    if (!s.HasByte()) {
        throw Failure("no line left in " + s.path);
    }
    std::string line;
    s.lastLineCut = !s.TakeLine(&line, maxLength);
    return line;
}

std::string TextFileReader::ReadLine(std::size_t maxLength) {
    std::string line = ReadLineUpTo(maxLength);
    if (state_->lastLineCut) {
        throw Failure("a line longer than " + std::to_string(maxLength) + " characters in " +
                      state_->path);
    }
    return line;
}

bool TextFileReader::LastLineCut() const {
    return state_->lastLineCut;
}

void TextFileReader::Close() {
    if (state_->file.Close() != 0) {
        posix::ThrowSystemFailure("cannot close", state_->path);
    }
}

}  // namespace platform
