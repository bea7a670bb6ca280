#pragma once
// Inside the POSIX back half: where the bytes of a TextFileReader come from
// and where those of a TextFileWriter go. The readers and writers keep their
// line logic and their states; these objects do the file work (the link-safe
// walk, the checks on the file, the replace through a new file beside it).
//
// text_file_bytes.cpp holds the one implementation the program has, and the
// two functions below are all it defines, so that a program linked with
// another definition of both (the fuzz targets of the store files keep their
// files in memory) takes none of it from the platform library.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform::posix {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to into.size() bytes into into; 0 at the end of the file. Throws Failure.
    virtual std::size_t Read(std::span<char> into) = 0;
    // Throws Failure when the system reports a failure on closing. Called
    // once at most; a source destroyed unclosed closes quietly.
    virtual void Close() = 0;
};

class ReplacingSink {
  public:
    virtual ~ReplacingSink() = default;
    // Adds bytes to the new content. Throws Failure.
    virtual void Write(std::string_view bytes) = 0;
    // Makes the new content the target's. Throws Failure; the target keeps its
    // old content unless this returned.
    virtual void Replace() = 0;
    // Drops the new content; the target keeps its old content.
    virtual void Discard() = 0;
};

// The regular file path names, open for reading (as TextFileReader says).
std::unique_ptr<ByteSource> OpenBytesToRead(const std::string& path);

// A new content for the file path names (as TextFileWriter says): what
// interrupted saves left beside it is removed and the new file created.
std::unique_ptr<ReplacingSink> OpenBytesToReplace(const std::string& path, WriteOptions options);

}  // namespace platform::posix
