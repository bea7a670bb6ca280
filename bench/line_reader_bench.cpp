// What reading a cookie jar costs: the line reader over files of many short
// lines (each line end kind), of nothing but line ends, and of one line far
// beyond the line limit. Prints megabytes per second and nanoseconds per line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* what;
    std::string line;  // repeated to fill the file
    platform::LineEnds ends;
};

constexpr std::size_t kFileBytes = 256 * 1024 * 1024;

void Write(const fs::path& file, const std::string& line) {
    std::string chunk;
    while (chunk.size() < 1024 * 1024) {
        chunk += line;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t written = 0; written < kFileBytes; written += chunk.size()) {
        out << chunk;
    }
}

void Time(const Shape& shape, const fs::path& file) {
    const auto start = std::chrono::steady_clock::now();
    platform::TextFileReader reader(file.string(), shape.ends);
    std::size_t lines = 0;
    while (!reader.AtEnd()) {
        reader.ReadLine();
        ++lines;
    }
    reader.Close();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::printf("%-34s %7.0f MB/s %7.1f ns/line\n", shape.what,
                static_cast<double>(fs::file_size(file)) / spent.count() / 1e6,
                spent.count() * 1e9 / static_cast<double>(lines));
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() /
                            ("crumbsweep-line-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    const std::string cookie =
        ".example.com\tTRUE\t/\tFALSE\t1767225600\tsession\tabcdef0123456789";
    const Shape shapes[] = {
        {"jar lines ended by LF", cookie + "\n", platform::LineEnds::AnyBreak},
        {"jar lines ended by CR LF", cookie + "\r\n", platform::LineEnds::AnyBreak},
        {"jar lines ended by CR LF, CR only", cookie + "\r\n", platform::LineEnds::CarriageReturn},
        {"nothing but LF", "\n", platform::LineEnds::AnyBreak},
        {"one line beyond the limit", std::string(4096, 'x'), platform::LineEnds::AnyBreak},
    };
    for (const Shape& shape : shapes) {
        const fs::path file = folder / "cookies.txt";
        Write(file, shape.line);
        Time(shape, file);
    }
    fs::remove_all(folder);
    return 0;
}
