#include "bench_tree.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr int kDeepestWalkedLevel = 8;

const char* const kOrdinaryNames[] = {
    "a00.txt",         "notes-01.md", "image_0002.png", "cookies.bak",    "emcook-log.txt",
    "Cookies.txt.old", "cache",       "x.dat",          "README",         "thumb.db",
    "settings.ini",    "e.dat",       "c.txt",          "history.sqlite", "emcook.dat.tmp"};

void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

void MakeFile(int folder, const char* name) {
    if (mknodat(folder, name, S_IFREG | 0644, 0) != 0 && errno != EEXIST) {
        Fail(std::string("cannot create file ") + name);
    }
}

int MakeFolder(int parent, const char* name) {
    if (mkdirat(parent, name, 0755) != 0 && errno != EEXIST) {
        Fail(std::string("cannot create folder ") + name);
    }
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(std::string("cannot open folder ") + name);
    }
    return fd;
}

// A small SQLite database made by schema (SQL), at path.
void MakeDatabase(const fs::path& path, const char* schema) {
    fs::create_directories(path.parent_path());
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!made) {
        Fail("cannot make the database " + path.string());
    }
}

void FillWithOrdinaryFiles(int folder, int count) {
    for (int i = 0; i < count; ++i) {
        MakeFile(folder, kOrdinaryNames[i % std::size(kOrdinaryNames)]);
    }
}

// A folder at level (1 = top-level) and everything below it, down to level 8,
// with one more level below some level-8 folders that no search may enter.
std::size_t BuildBranch(int folder, int level, const TreeShape& shape, bool withNinthLevel,
                        std::size_t& files) {
    FillWithOrdinaryFiles(folder, shape.filesPerFolder);
    files += static_cast<std::size_t>(shape.filesPerFolder);
    std::size_t folders = 1;
    if (level == kDeepestWalkedLevel) {
        if (withNinthLevel) {
            const int ninth = MakeFolder(folder, "deep");
            MakeFile(ninth, "cookies.txt");  // ten entries below the root: never found
            MakeFile(ninth, "a00.txt");
            files += 2;
            close(ninth);
            ++folders;
        }
        return folders;
    }
    for (int i = 0; i < shape.branching; ++i) {
        const std::string name = "sub" + std::to_string(i);
        const int child = MakeFolder(folder, name.c_str());
        folders += BuildBranch(child, level + 1, shape, withNinthLevel, files);
        close(child);
    }
    return folders;
}

void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) {
                try {
                    task(i);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(failureLock);
                    failure = e.what();
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (!failure.empty()) {
        Fail(failure);
    }
}

void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs("x\r\n", file);
        std::fclose(file);
    } else {
        Fail("cannot create " + path.string());
    }
}

}  // namespace

BuiltTree BuildTree(const fs::path& root, const TreeShape& shape, int threads) {
    BuiltTree tree;
    const int rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        Fail("cannot open " + root.string());
    }

    // The wide folder first, so that its change time is long past when it is walked.
    const int wide = MakeFolder(rootFd, "wide");
    constexpr int kWideChunk = 500;
    const int chunks = (shape.wideSubfolders + kWideChunk - 1) / kWideChunk;
    RunTasks(static_cast<std::size_t>(chunks), threads, [&](std::size_t chunk) {
        char name[16];
        for (int i = static_cast<int>(chunk) * kWideChunk;
             i < std::min(shape.wideSubfolders, static_cast<int>(chunk + 1) * kWideChunk); ++i) {
            std::snprintf(name, sizeof name, "w%05d", i);
            const int sub = MakeFolder(wide, name);
            FillWithOrdinaryFiles(sub, shape.filesPerWideSubfolder);
            close(sub);
        }
    });
    close(wide);
    tree.folders += 1 + static_cast<std::size_t>(shape.wideSubfolders);
    tree.files += static_cast<std::size_t>(shape.wideSubfolders * shape.filesPerWideSubfolder);

    std::mutex countLock;
    RunTasks(static_cast<std::size_t>(shape.topLevelFolders), threads, [&](std::size_t i) {
        char name[16];
        std::snprintf(name, sizeof name, "top%02zu", i);
        const int top = MakeFolder(rootFd, name);
        std::size_t files = 0;
        const std::size_t folders = BuildBranch(top, 1, shape, i == 0, files);
        close(top);
        std::lock_guard<std::mutex> lock(countLock);
        tree.folders += folders;
        tree.files += files;
    });
    close(rootFd);

    // Cookie files at known depths (root, levels 1, 4 and 8, the wide folder,
    // below a hidden folder), and look-alikes no search may report.
    for (const char* found :
         {"cookies.txt", "top03/EMCOOK01.DAT", "top05/sub1/sub2/sub0/Cookies.txt",
          "top07/sub0/sub1/sub2/sub0/sub1/sub2/sub0/cookies.txt", "wide/w12345/emcook99.dat",
          ".mozilla/firefox/abc.default/cookies.txt"}) {
        Touch(root / found);
        tree.cookieFiles.push_back((root / found).string());
        ++tree.files;
    }
    tree.folders += 3;  // .mozilla and the two below it
    fs::create_symlink("../cookies.txt", root / "top01/cookies.txt");
    fs::create_directory_symlink("..", root / "top02/sub0/loop");
    fs::create_directory(root / "top04/cookies.txt");
    ++tree.folders;

    // A browser store, and two files with a store's name that are not one.
    MakeDatabase(root / ".config/chromium/Default/Cookies",
                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);"
                 "CREATE TABLE cookies(creation_utc INTEGER, host_key TEXT, name TEXT);"
                 "INSERT INTO cookies VALUES (0, '.bench.example', 'n');");
    tree.browserStores.push_back((root / ".config/chromium/Default/Cookies").string());
    tree.folders += 3;
    MakeDatabase(root / "top08/sub1/cookies.sqlite",
                 "CREATE TABLE items(host TEXT, host_key TEXT);");
    std::ofstream(root / "top06/sub0/Cookies") << "not a database\n";
    tree.files += 3;
    return tree;
}

void BuildFlatFolder(const fs::path& folder, int count) {
    fs::create_directories(folder);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    char name[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "f%06d", i);
        if (mkdirat(fd, name, 0755) != 0 && errno != EEXIST) {
            Fail("cannot create folder " + std::string(name));
        }
    }
    close(fd);
}

void RemoveTree(const fs::path& root, int threads) {
    std::error_code ignored;
    std::vector<fs::path> parts;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), ignored)) {
                parts.push_back(inner.path());
            }
        }
    }
    RunTasks(parts.size(), threads, [&](std::size_t i) {
        std::error_code ignoredHere;
        fs::remove_all(parts[i], ignoredHere);
    });
    fs::remove_all(root, ignored);
}

}  // namespace bench
