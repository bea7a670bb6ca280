// The line logic over a ByteSource (text_file_bytes.h), which does the file work.
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/read_block.h"
#include "platform/posix/files/text_file_bytes.h"

namespace platform {

struct TextFileReader::State {
    std::string path;
    LineEnds ends = LineEnds::CarriageReturn;
    std::unique_ptr<posix::ByteSource> source;  // none once closed
    // Small at first (the stores are small, and a reader is made for every
    // FileReadable), doubled after each read that fills it, up to the block size.
    std::unique_ptr<char[]> blockBytes;
    std::span<char> block;
    std::size_t next = 0;  // first unread byte of block
    std::size_t end = 0;   // end of the bytes read into block
    bool endOfFile = false;
    bool lastLineCut = false;
    std::string lastLineEnd;

    void RequireOpen() const {
        if (!source) {
            throw Failure("file is closed: " + path);
        }
    }

    // True when an unread byte is in block, reading the next block if needed.
    bool HasByte() {
        RequireOpen();
        while (next == end && !endOfFile) {
            if (block.empty() || (end == block.size() && block.size() < posix::kReadBlockSize)) {
                GrowBlock();  // nothing of the old block is left unread
            }
            const std::size_t count = source->Read(block);
            next = 0;
            end = count;
            endOfFile = count == 0;
            nextReturn = kUnknown;
            nextFeed = kUnknown;
        }
        return next < end;
    }

    void GrowBlock() {
        constexpr std::size_t kFirstBlockSize = 4096;
        const std::size_t size =
            block.empty() ? kFirstBlockSize : std::min(block.size() * 2, posix::kReadBlockSize);
        blockBytes = std::make_unique_for_overwrite<char[]>(size);
        block = std::span<char>(blockBytes.get(), size);
    }

    // Where the next CR and the next LF stand in block, at or after next:
    // found once per block and kept until passed, so that a block of many
    // short lines is searched once, not once per line. kUnknown: not yet
    // searched in this block; end: none left in it.
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t nextReturn = kUnknown;
    std::size_t nextFeed = kUnknown;

    std::size_t NextInBlock(char wanted, std::size_t& known) const {
        if (known == kUnknown || known < next) {
            const void* found = std::memchr(block.data() + next, wanted, end - next);
            known = found == nullptr
                        ? end
                        : static_cast<std::size_t>(static_cast<const char*>(found) - block.data());
        }
        return known;
    }

    // The index in block of the first byte at or after next that ends a
    // line; end when the line goes on past the block.
    std::size_t NextLineEnd() {
        const std::size_t carriageReturn = NextInBlock('\r', nextReturn);
        if (ends == LineEnds::CarriageReturn) {
            return carriageReturn;
        }
        return std::min(carriageReturn, NextInBlock('\n', nextFeed));
    }

    // Takes the current line's bytes, up to `room` of them, appending them to
    // *line unless line is nullptr, and consumes the line end once it is
    // reached. True when the line has ended (at its line end or the file's);
    // false when room ran out first: the rest of the line is still unread.
    bool TakeLine(std::string* line, std::size_t room) {
        while (HasByte()) {
            const char* begin = block.data() + next;
            const std::size_t lineEnd = NextLineEnd();
            const std::size_t length = lineEnd - next;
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
            if (lineEnd != end) {
                ConsumeLineEnd();
                return true;
            }
        }
        return true;
    }

    // The line end at next: CR LF counts as one end in every mode.
    void ConsumeLineEnd() {
        const bool carriageReturn = block[next] == '\r';
        lastLineEnd.assign(1, block[next]);
        ++next;
        if (carriageReturn && HasByte() && block[next] == '\n') {
            lastLineEnd += '\n';
            ++next;
        }
    }
};

TextFileReader::TextFileReader(const std::string& path, LineEnds ends)
    : state_(std::make_unique<State>()) {
    state_->path = path;
    state_->ends = ends;
    if (path.find_first_of("*?") != std::string::npos) {
        throw Failure(Shown(platform_texts::kPatternNamesNoFile, {path}));
    }
    state_->source = posix::OpenBytesToRead(path);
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
    s.lastLineEnd.clear();
    s.lastLineCut = !s.TakeLine(&line, maxLength);
    return line;
}

std::string TextFileReader::ReadLine(std::size_t maxLength) {
    std::string line = ReadLineUpTo(maxLength);
    if (state_->lastLineCut) {
        throw Failure(
            Shown(platform_texts::kLineTooLong, {std::to_string(maxLength), state_->path}));
    }
    return line;
}

bool TextFileReader::LastLineCut() const {
    return state_->lastLineCut;
}

const std::string& TextFileReader::LastLineEnd() const {
    static const std::string kNone;
    return state_->lastLineCut ? kNone : state_->lastLineEnd;
}

void TextFileReader::Close() {
    if (const std::unique_ptr<posix::ByteSource> source = std::move(state_->source)) {
        source->Close();
    }
}

}  // namespace platform
