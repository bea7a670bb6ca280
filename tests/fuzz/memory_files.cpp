/*
 * Serves the platform's text file reads and replaces from one map of path to content. Opening to
 * read hands the caller a shared pointer to the content of that moment; opening to replace gathers
 * the written bytes aside and puts them in the map when Replace is called. A target first calls
 * RequireMemoryFiles, which proves with a probe file that TextFileReader really reads from here,
 * then PutMemoryFile before the code under test runs.
 */
#include "memory_files.h"

#include <algorithm>
#include <map>
#include <memory>

#include "fuzz_environment.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/text_file_bytes.h"

namespace {

// Each content as last put or replaced; a reader keeps the one it opened.
using Content = std::shared_ptr<const std::string>;
std::map<std::string, Content, std::less<>> files;

class MemorySource : public platform::posix::ByteSource {
  public:
    explicit MemorySource(Content content) : content_(std::move(content)) {}

    std::size_t Read(std::span<char> into) override {
        // next_ stays at or below the size, so the subtraction cannot wrap; at the end count is 0
        // on every further call.
        const std::size_t count = std::min(into.size(), content_->size() - next_);
        std::copy_n(content_->data() + next_, count, into.data());
        next_ += count;
        return count;
    }
    void Close() override {}

  private:
    Content content_;  // as it was when opened, as a descriptor keeps a replaced file's
    std::size_t next_ = 0;
};

class MemoryReplacement : public platform::posix::ReplacingSink {
  public:
    explicit MemoryReplacement(std::string path) : path_(std::move(path)) {}

    void Write(std::string_view bytes) override { content_ += bytes; }
    // Swaps in a new string rather than changing the old one, which an open MemorySource may still
    // be reading.
    void Replace() override {
        files[path_] = std::make_shared<const std::string>(std::move(content_));
    }
    void Discard() override {}

  private:
    std::string path_;
    std::string content_;
};

}  // namespace

namespace platform::posix {

std::unique_ptr<ByteSource> OpenBytesToRead(const std::string& path) {
    const auto file = files.find(path);
    if (file == files.end()) {
        throw Failure("cannot open " + path + ": No such file or directory");
    }
    return std::make_unique<MemorySource>(file->second);
}

std::unique_ptr<ReplacingSink> OpenBytesToReplace(const std::string& path, WriteOptions) {
    return std::make_unique<MemoryReplacement>(path);
}

}  // namespace platform::posix

namespace fuzzing {

void PutMemoryFile(const std::string& path, std::string_view bytes) {
    files[path] = std::make_shared<const std::string>(bytes);
}

}  // namespace fuzzing

namespace fuzzing {

void RequireMemoryFiles(const std::string& path) {
    const std::string kProbe = "in memory";
    PutMemoryFile(path, kProbe);
    bool read = false;
    try {
        platform::TextFileReader reader(path);
        read = reader.ReadLine() == kProbe;
    } catch (const platform::Failure&) {
        read = false;
    }
    // Without this the probe would still stand at path when the first input runs.
    files.erase(path);
    Require(read, "the text files are the ones kept in memory");
}

}  // namespace fuzzing
