// The line reader on any file: the lines it gives, each followed by the CR or
// CR LF that ended it, are the file again. Half the inputs are put behind a
// first line that ends near the end of the reader's first block, so that line
// ends fall on both sides of a block boundary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_environment.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/read_block.h"

namespace {

std::string FileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || (data[0] & 1) == 0) {
        return std::string(fuzzing::AsText(data, size));
    }
    const std::size_t shortOfBlock = data[0] >> 5;  // 0..7
    return std::string(platform::posix::kReadBlockSize - shortOfBlock, 'x') +
           std::string(fuzzing::AsText(data + 1, size - 1));
}

std::vector<std::string> ReadAllLines(const std::string& path) {
    std::vector<std::string> lines;
    platform::TextFileReader reader(path);
    while (!reader.AtEnd()) {
        lines.push_back(reader.ReadLine());
    }
    bool failedPastEnd = false;
    try {
        reader.ReadLine();
    } catch (const platform::Failure&) {
        failedPastEnd = true;
    }
    fuzzing::Require(failedPastEnd, "reading past the last line fails");
    reader.Close();
    return lines;
}

void RequireLinesMakeUp(const std::string& file, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        fuzzing::Require(line.find('\r') == std::string::npos, "no line holds a CR");
        fuzzing::Require(file.compare(at, line.size(), line) == 0, "each line stands in the file");
        at += line.size();
        if (at == file.size()) {
            fuzzing::Require(i + 1 == lines.size(), "the line at the file's end is the last");
            return;
        }
        fuzzing::Require(file[at] == '\r', "a line ends at a CR");
        ++at;
        if (at < file.size() && file[at] == '\n') {
            ++at;
        }
    }
    fuzzing::Require(at == file.size(), "the lines cover the whole file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = FileOf(data, size);
    fuzzing::WriteFile("input.txt", file);
    RequireLinesMakeUp(file, ReadAllLines("c:\\input.txt"));
    return 0;
}
