/*
 * Creates the benchmark's trees on disk, with RunTasks spreading the work over threads, and
 * deletes them again. BuildTree and BuildRootShapedTree first make the bulk of ordinary folders
 * and files from open folder descriptors, then place the cookie files one by one at fixed paths.
 * Those paths lead mostly into folders the bulk has already made and counted, so the order matters
 * for the totals in BuiltTree. Workers that count do so in locals and add to the shared totals
 * under a lock.
 */
#include "bench_tree.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

namespace {

// A file in a level-8 folder is nine entries below the root, the same depth find is given as
// -maxdepth, so the two must change together.
constexpr int kDeepestWalkedLevel = 8;

// Near misses such as emcook-log.txt and Cookies.txt.old check that a search compares whole names.
// None may match cookies.txt or emcook*.dat in any letter case, or the lists of expected files
// would no longer hold.
const char* const kOrdinaryNames[] = {
    "a00.txt",         "notes-01.md", "image_0002.png", "cookies.bak",    "emcook-log.txt",
    "Cookies.txt.old", "cache",       "x.dat",          "README",         "thumb.db",
    "settings.ini",    "e.dat",       "c.txt",          "history.sqlite", "emcook.dat.tmp"};

void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// mknodat makes an empty file without opening a descriptor. A name that already exists is
// accepted, here and in MakeFolder.
void MakeFile(int folder, const char* name) {
    if (mknodat(folder, name, S_IFREG | 0644, 0) != 0 && errno != EEXIST) {
        Fail(std::string("cannot create file ") + name);
    }
}

// The caller owns the returned descriptor and must close it. Names are resolved from parent, so
// deep folders need no long path lookups.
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

// Keep count at 15 or below: the names repeat after that, and a repeated name makes no new file
// though the callers count it.
void FillWithOrdinaryFiles(int folder, int count) {
    for (int i = 0; i < count; ++i) {
        MakeFile(folder, kOrdinaryNames[static_cast<std::size_t>(i) % std::size(kOrdinaryNames)]);
    }
}

// A folder at level (1 = top-level) and everything below it, down to level 8,
// with one more level below some level-8 folders that no search may enter.
std::size_t BuildBranch(int folder, int level, const TreeShape& shape, bool withNinthLevel,
                        std::size_t& files) {
    FillWithOrdinaryFiles(folder, shape.filesPerFolder);
    files += static_cast<std::size_t>(shape.filesPerFolder);
    // Starts with this folder itself. With three subfolders each, a branch has 1 + 3 + 9 + ... +
    // 2187 = 3280 folders, and the ninth level adds one for each of the 2187 at the bottom.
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

// Each worker claims the next index until none is left, so tasks run in no fixed order and must
// not depend on one another. A failed task does not stop the rest; the last failure noted is
// thrown once all workers have ended. With threads below 1 no task runs.
void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) {
                // An exception that left a thread's function would end the whole program, so its
                // text is kept for the calling thread.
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
    // Rounds up: 20,000 subfolders make 40 chunks, and 1,200 make 3, the last with only 200.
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
        // Only top00 gets the ninth level. Counting into locals means the lock is taken just once
        // per branch.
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
        // Touch makes missing parent folders without counting them, so the shape must be large
        // enough for the bulk to have made top07, sub2 and w12345.
        Touch(root / found);
        tree.cookieFiles.push_back((root / found).string());
        ++tree.files;
    }
    tree.folders += 3;  // .mozilla and the two below it
    // A link to a real cookie file: -type f leaves it out, and a search that followed links would
    // report that file twice.
    fs::create_symlink("../cookies.txt", root / "top01/cookies.txt");
    // Leads back to top02, so a walk that followed links would go round in it.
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

namespace {

// A small generator of its own, so that every run builds the same tree.
class Dice {
  public:
    // A state of 0 would stay 0 for ever; the + 1 makes seed 0 start at 1.
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // One xorshift step, then the remainder, from 0 to n - 1; n must not be 0. State 1 becomes
    // 8193, 8257 and then 1082269761, so Below(6) gives 3.
    unsigned Below(unsigned n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<unsigned>(state_ % n);
    }

  private:
    std::uint64_t state_;
};

// One package: budget folders below folder (itself included), each with a
// few files, shared out among at most three subfolders.
void BuildPackage(int folder, int budget, int level, Dice& dice, std::size_t& folders,
                  std::size_t& files) {
    ++folders;
    const unsigned fileCount = dice.Below(6);
    FillWithOrdinaryFiles(folder, static_cast<int>(fileCount));
    files += fileCount;
    int left = budget - 1;
    // At level 12 the rest of the budget is dropped, so a package can end up smaller than its
    // budget; folders counts only those made.
    if (left <= 0 || level >= 12) {
        return;
    }
    const int children = 1 + static_cast<int>(dice.Below(static_cast<unsigned>(std::min(3, left))));
    for (int i = 0; i < children; ++i) {
        // Each child but the last leaves at least one folder for every child after it, which also
        // keeps the argument of Below above 0. With left 5 and 3 children, the first draws 1 to 3;
        // if it takes 3, the second must take 1 and the last gets the remaining 1.
        const int share = i + 1 == children ? left
                                            : 1 + static_cast<int>(dice.Below(static_cast<unsigned>(
                                                      left - (children - i - 1))));
        left -= share;
        char name[16];
        std::snprintf(name, sizeof name, "p%d", i);
        const int child = MakeFolder(folder, name);
        BuildPackage(child, share, level + 1, dice, folders, files);
        close(child);
    }
}

struct PackageGroup {
    const char* path;  // below the root, made first
    int packages;
};

// Where the packages of a system's root live, and how many there are.
const PackageGroup kRootGroups[] = {
    {"usr/share/doc", 3000},
    {"usr/share/locale", 600},
    {"usr/share/icons/a", 4000},
    {"usr/share/man", 40},
    {"usr/lib/python3/dist", 2500},
    {"usr/lib/x86_64", 2000},
    {"usr/lib/modules/k1", 3000},
    {"usr/lib/modules/k2", 3000},
    {"usr/include", 1500},
    {"usr/src/headers", 6000},
    {"usr/share/perl", 1200},
    {"usr/share/qt6", 900},
    {"usr/share/texmf", 2500},
    {"usr/lib/jvm", 300},
    {"var/lib/dpkg", 40},
    {"var/cache/apt", 20},
    {"var/lib/apt/lists", 20},
    {"etc", 400},
    {"opt/tool", 800},
    {"home/ann/.cache", 1200},
    {"home/ann/.local/share", 900},
    {"home/ann/src", 4000},
    {"root", 10},
    {"srv", 5},
    {"usr/share/fonts", 200},
    {"usr/share/mime", 700},
    {"usr/lib/gcc", 300},
    {"usr/share/zoneinfo", 120},
    {"usr/share/i18n", 60},
    {"boot/grub", 30},
};

}  // namespace

BuiltTree BuildRootShapedTree(const fs::path& root, int threads) {
    BuiltTree tree;
    // Tasks of at most this many packages, so that the threads share the work.
    constexpr int kPackagesPerTask = 100;
    struct Task {
        fs::path group;
        int first;
        int count;
    };
    std::vector<Task> tasks;
    for (const PackageGroup& group : kRootGroups) {
        fs::create_directories(root / group.path);
        // A group of 120 packages becomes two tasks, of 100 and 20.
        for (int first = 0; first < group.packages; first += kPackagesPerTask) {
            tasks.push_back(
                {root / group.path, first, std::min(kPackagesPerTask, group.packages - first)});
        }
    }
    // Only the group folders and their parents exist yet, and a parent shared by groups, such as
    // usr/share, is counted once. Run after the tasks, this loop would count the packages a second
    // time.
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        ++tree.folders;
    }
    ++tree.folders;  // the root
    std::mutex countLock;
    RunTasks(tasks.size(), threads, [&](std::size_t t) {
        const Task& task = tasks[t];
        const int group = open(task.group.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (group < 0) {
            Fail("cannot open " + task.group.string());
        }
        std::size_t folders = 0;
        std::size_t files = 0;
        for (int i = task.first; i < task.first + task.count; ++i) {
            // Each package has a generator seeded from its group and number, so its shape does not
            // depend on which thread builds it or in what order.
            Dice dice(std::hash<std::string>()(task.group.string()) + static_cast<unsigned>(i));
            char name[24];
            std::snprintf(name, sizeof name, "pkg%05d", i);
            const int package = MakeFolder(group, name);
            BuildPackage(package, 1 + static_cast<int>(dice.Below(17)), 3, dice, folders, files);
            close(package);
        }
        close(group);
        std::lock_guard<std::mutex> lock(countLock);
        tree.folders += folders;
        tree.files += files;
    });
    for (const char* found :
         {"cookies.txt", "etc/EMCOOK01.DAT", "usr/share/doc/pkg00012/Cookies.txt",
          "home/ann/.mozilla/firefox/abc.default/cookies.txt",
          "usr/lib/modules/k1/pkg00007/p0/emcook99.dat"}) {
        Touch(root / found);
        tree.cookieFiles.push_back((root / found).string());
        ++tree.files;
    }
    tree.folders += 3;  // .mozilla and the two below it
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

// Splits the work two levels down: entries inside root's own folders are removed in parallel, then
// root with whatever is left. Errors from the removals are ignored, so a tree left partly in place
// is not reported.
void RemoveTree(const fs::path& root, int threads) {
    std::error_code ignored;
    std::vector<fs::path> parts;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ignored)) {
        // is_directory follows links, so without the second test the contents of a link's target
        // would be deleted too.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), ignored)) {
                parts.push_back(inner.path());
            }
        }
    }
    RunTasks(parts.size(), threads, [&](std::size_t i) {
        // One per task, because threads writing to the shared ignored would be a data race.
        std::error_code ignoredHere;
        fs::remove_all(parts[i], ignoredHere);
    });
    fs::remove_all(root, ignored);
}

}  // namespace bench
