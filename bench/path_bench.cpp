// What resolving a long stored path costs: each file operation on paths of
// growing length, in drive form and in native form. The time per kilobyte
// stays flat when resolution grows with the path's length alone.
//   build/bench/crumbsweep_path_bench
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/posix/files/native_path.h"
#include "platform/testing_hooks.h"

namespace {

namespace fs = std::filesystem;

// Components that exist (a few folders deep), then a long tail that does not.
std::string LongPath(const std::string& start, std::size_t bytes, char separator) {
    std::string path = start;
    while (path.size() < bytes) {
        path += "folder";
        path += std::to_string(path.size() % 1000);
        path += separator;
    }
    return path + "Cookies.txt";
}

double Milliseconds(const std::function<void()>& operation) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count();
}

void Ignoring(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const platform::Failure&) {
    }
}

void Measure(const char* form, const std::string& path) {
    const double open = Milliseconds([&] { Ignoring([&] { platform::TextFileReader{path}; }); });
    const double remove = Milliseconds([&] { Ignoring([&] { platform::DeleteFile(path); }); });
    const double list = Milliseconds([&] { platform::FirstMatchingFile(path + "\\*.txt"); });
    const double resolve = Milliseconds([&] { platform::posix::ResolveNativePath(path); });
    const double kilobytes = static_cast<double>(path.size()) / 1024.0;
    std::printf(
        "%-6s %8.0f KB  open %8.2f ms  delete %8.2f ms  list %8.2f ms  resolve %8.2f ms"
        "  (%.4f ms/KB for open)\n",
        form, kilobytes, open, remove, list, resolve, open / kilobytes);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/crumbsweep-path-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "users" / "ann" / "deep");
    platform::SetDrives(platform::DriveTable({{'c', root.string()}}));

    for (std::size_t kilobytes : {100u, 200u, 400u, 800u, 1600u, 8192u}) {
        Measure("drive", LongPath("c:\\users\\ann\\deep\\", kilobytes * 1024, '\\'));
    }
    for (std::size_t kilobytes : {100u, 200u, 400u, 800u, 1600u, 8192u}) {
        Measure("native", LongPath(root.string() + "/users/ann/deep/", kilobytes * 1024, '\\'));
    }
    fs::remove_all(root);
    return 0;
}
