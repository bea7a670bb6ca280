// The lines go to a ReplacingSink (text_file_bytes.h), which does the file
// work: whatever happens before Close replaces the target leaves its old
// content whole.
#include <cstdlib>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/interrupted_saves.h"
#include "platform/posix/files/path_walk.h"
#include "platform/posix/files/text_file_bytes.h"

namespace platform {

namespace {

// WriteLine and Write test this after adding their whole text, so pending may grow past it before
// it is flushed. A line of 65534 bytes plus CR LF makes 65536 and is passed on at once; one byte
// less waits.
constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

struct TextFileWriter::State {
    std::string path;  // as given, for messages
    std::unique_ptr<posix::ReplacingSink> sink;
    std::string pending;
    bool failed = false;
    bool replaced = false;

    void RequireWritable() const {
        if (failed || replaced) {
            throw Failure("file is closed: " + path);
        }
    }

    // pending is emptied only once the sink has taken it. After a Failure the State stays failed,
    // so later writes and Close throw instead of building on partial content.
    void Flush() {
        try {
            sink->Write(pending);
        } catch (const Failure&) {
            failed = true;
            throw;
        }
        pending.clear();
    }

    void Replace() {
        // The bytes still below kFlushSize must reach the sink before it replaces the target, or
        // the end of the file would be lost.
        Flush();
        try {
            sink->Replace();
        } catch (const Failure&) {
            failed = true;
            throw;
        }
        // Set only after the sink has returned, because the destructor discards the new content
        // whenever this is false.
        replaced = true;
    }
};

TextFileWriter::TextFileWriter(const std::string& path, WriteOptions options)
    : state_(std::make_unique<State>()) {
    state_->path = path;
    state_->sink = posix::OpenBytesToReplace(path, options);
}

TextFileWriter::~TextFileWriter() {
    if (!state_->replaced) {
        state_->sink->Discard();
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
    // A second Close does nothing, whereas Close after a failed write throws through
    // RequireWritable.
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
