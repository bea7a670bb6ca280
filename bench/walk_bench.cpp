// Times the drive walk against find on the same tree.
//
// The walk runs as "Search Selected Drive" does: CookieMainForm::OKButton_Click
// with the real cursors, the real yield after every folder and the real
// progress dialog, on the offscreen platform. find looks for the same files:
//   find ROOT -xdev -maxdepth 9 \( -iname cookies.txt -o -iname 'emcook*.dat' \) -type f
// Both run warm, several rounds, alternating, with read-ahead off and on (the
// setting ReadAheadThreads); the medians are compared and the files each found
// must be the same. For each, one more walk measures the longest wait between
// two yields and the memory the walk takes above the program's idle size.
// Then a cold disk is stood in for by a fixed wait before every folder read
// (cold_disk.h), on a part of the tree on the same file system (or the step
// says it was skipped). Without --root the benchmark builds a tree of its own
// in a temporary folder and removes it afterwards: the test tree, or with
// --shape root one shaped like a system's root (bench_tree.h). Each walk
// reports the folders taken from the workers against those the window thread
// read itself, and the window thread's CPU time per folder entered; --wide N
// gives the width of the folder in which the longest gap between yields is
// measured.
//
//   crumbsweep_walk_bench [--root DIR] [--shape test|root] [--rounds N] [--threads N]
//                         [--read-ahead N] [--wide N] [--cold-root DIR] [--cold-delay-us N]
//                         [--on-only]
//
// --on-only leaves out the walks without read-ahead and the cold step, for a
// profile of the walk with it.
// The last line printed is "walk/find ratio: R", with read-ahead on.

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/testing_hooks.h"
#include "bench_tree.h"
#include "cold_disk.h"
#include "find_runner.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/testing_hooks.h"
#include "platform/wildcard.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::optional<fs::path> root;
    std::optional<fs::path> coldRoot;
    int rounds = 5;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int readAhead = 8;
    int coldDelayMicroseconds = 1000;
    bool rootShape = false;
    int wide = 50'000;
    bool onOnly = false;  // for a profile of the walk with read-ahead
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--root" && i + 1 < argc) {
            options.root = argv[++i];
        } else if (argument == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--threads" && i + 1 < argc) {
            options.threads = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--read-ahead" && i + 1 < argc) {
            options.readAhead = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--shape" && i + 1 < argc &&
                   (std::string(argv[i + 1]) == "root" || std::string(argv[i + 1]) == "test")) {
            options.rootShape = std::string(argv[++i]) == "root";
        } else if (argument == "--on-only") {
            options.onOnly = true;
        } else if (argument == "--wide" && i + 1 < argc) {
            options.wide = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--cold-root" && i + 1 < argc) {
            options.coldRoot = argv[++i];
        } else if (argument == "--cold-delay-us" && i + 1 < argc) {
            options.coldDelayMicroseconds = std::max(0, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: " << argv[0]
                      << " [--root DIR] [--shape test|root] [--rounds N] [--threads N]"
                         " [--read-ahead N] [--wide N] [--cold-root DIR] [--cold-delay-us N]"
                         " [--on-only]\n";
            std::exit(2);
        }
    }
    return options;
}

// Every box the walk could show (the list is full) is answered at once.
class AnswerEveryBox : public platform::DialogHandler {
  public:
    platform::Answer Message(const platform::MessageRequest& request) override {
        shown.push_back(request.text);
        return platform::Answer::Ok;
    }
    std::string Input(const platform::InputRequest&) override { return std::string(); }
    std::vector<std::string> shown;
};

fs::path MakeScratchFolder(const char* label) {
    std::string pattern = (fs::temp_directory_path() / label).string() + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

std::string WithoutDoubledSlashes(std::string path) {
    path.erase(
        std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }),
        path.end());
    return path;
}

// "c:\\x.txt" and "c:\a\x.txt" as native paths below root.
std::string NativeOf(const std::string& drivePath, const std::string& root) {
    std::string rest = drivePath.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return WithoutDoubledSlashes((root == "/" ? "" : root) + rest);
}

std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Drive c: is the first root; the others follow as d:, e:, ...
bool UseDrives(const std::vector<std::string>& roots) {
    std::vector<platform::DriveEntry> entries;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        entries.push_back({static_cast<char>('c' + i), roots[i]});
    }
    platform::SetDrives(platform::DriveTable(entries));
    return true;
}

class WalkBench {
  public:
    explicit WalkBench(const std::vector<std::string>& driveRoots)
        : drivesSet_(UseDrives(driveRoots)) {
        platform::SetDialogHandler(&boxes_);
    }
    ~WalkBench() { platform::SetDialogHandler(nullptr); }

    // One walk of the drive at index; its time and the files it recorded.
    double Walk(std::size_t drive, std::vector<std::string>* found = nullptr) {
        if (form_.FindDrive.SelectedIndex() != drive) {
            form_.FindDrive.SelectDrive(drive);
        }
        Globals::ResetForTests();
        boxes_.shown.clear();
        const std::size_t takenBefore =
            platform::DirectoryCursorProbe::FoldersTakenFromReadAhead(form_.FindDir);
        const std::size_t enteredBefore =
            platform::DirectoryCursorProbe::FoldersEntered(form_.FindDir);
        const double cpuBefore = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        form_.OKButton_Click();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        lastTaken_ =
            platform::DirectoryCursorProbe::FoldersTakenFromReadAhead(form_.FindDir) - takenBefore;
        lastEntered_ =
            platform::DirectoryCursorProbe::FoldersEntered(form_.FindDir) - enteredBefore;
        lastCpuPerFolder_ = lastEntered_ == 0 ? 0 : cpu / static_cast<double>(lastEntered_);
        if (found != nullptr) {
            found->assign(Globals::CookieFiles.begin(),
                          Globals::CookieFiles.begin() + Globals::CookieFileCount);
        }
        return seconds;
    }

    // The longest time the window waited between two passes of its event
    // loop during a walk, measured by a timer that ticks at every pass, and
    // the most memory the process held above its size before the walk.
    struct Watched {
        double longestGap = 0;
        long kilobytesAbove = 0;
    };
    Watched WatchWalk(std::size_t drive) {
        platform::Timer everyPass(0);
        auto last = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longest{};
        const long before = bench::ResidentKilobytes();
        long most = before;
        unsigned passes = 0;
        everyPass.OnTimer = [&] {
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, now - last);
            if (++passes % 64 == 0) {
                most = std::max(most, bench::ResidentKilobytes());
            }
            last = std::chrono::steady_clock::now();  // the look at memory is not the walk's
        };
        everyPass.SetEnabled(true);
        last = std::chrono::steady_clock::now();
        Walk(drive);
        everyPass.SetEnabled(false);
        return Watched{Seconds(longest), std::max(most, bench::ResidentKilobytes()) - before};
    }

    bool ListWasFull() const { return !boxes_.shown.empty(); }
    // Folders the last walk took from the read-ahead's workers, and entered.
    std::size_t LastTaken() const { return lastTaken_; }
    std::size_t LastEntered() const { return lastEntered_; }
    // The window thread's CPU time over the last walk, per folder entered.
    double LastCpuPerFolder() const { return lastCpuPerFolder_; }

  private:
    AnswerEveryBox boxes_;
    bool drivesSet_;  // before the form, whose drive list reads the table
    CookieMainForm form_;
    std::size_t lastTaken_ = 0;
    std::size_t lastEntered_ = 0;
    double lastCpuPerFolder_ = 0;
};

std::string Normalised(const fs::path& path) {
    std::string text = fs::absolute(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// Read-ahead off (0) or on with threads workers, through the settings file.
void SetReadAhead(const fs::path& configHome, int threads) {
    fs::create_directories(configHome / "crumbsweep");
    std::ofstream(configHome / "crumbsweep" / "Crumbsweep.ini")
        << "[Walk]\nReadAheadThreads=" << threads << "\n";
}

struct ModeFigures {
    double walkMedian = 0;
    double cpuPerFolderMedian = 0;
    WalkBench::Watched tree;
    WalkBench::Watched wide;
};

std::string Figures(const char* mode, const ModeFigures& f, int wide) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "walk, read-ahead %s: median %.3f s, window thread %.2f us CPU per folder, peak "
                  "memory %+.1f MB above idle, longest gap between yields %.2f ms",
                  mode, f.walkMedian, f.cpuPerFolderMedian * 1e6,
                  static_cast<double>(f.tree.kilobytesAbove) / 1024.0, f.tree.longestGap * 1e3);
    std::string line = text;
    if (wide > 0) {
        std::snprintf(text, sizeof text, " (in one folder of %d subfolders: %.2f ms, %+.1f MB)",
                      wide, f.wide.longestGap * 1e3,
                      static_cast<double>(f.wide.kilobytesAbove) / 1024.0);
        line += text;
    }
    return line;
}

// The part of the tree walked as on a cold disk, where every folder read
// waits: the benchmark's own top01, or the largest top-level folder of a tree
// given that has at most a few thousand folders (the whole tree if it is small).
dev_t DeviceOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}

// The largest part that lies on root's file system; empty when there is none.
std::string ColdPartOf(const std::string& root, bool given, bool rootShape) {
    if (!given) {
        return (fs::path(root) / (rootShape ? "etc" : "top01")).string();
    }
    const dev_t device = DeviceOf(root);
    constexpr std::size_t kMostFolders = 5000;
    const auto foldersIn = [device](const fs::path& folder) {
        std::size_t count = 1;
        std::error_code error;
        for (fs::recursive_directory_iterator it(
                 folder, fs::directory_options::skip_permission_denied, error);
             it != fs::recursive_directory_iterator() && count <= kMostFolders;
             it.increment(error)) {
            if (error) {
                break;
            }
            if (it->is_directory(error) && !it->is_symlink(error)) {
                if (DeviceOf(it->path().string()) == device) {
                    ++count;
                } else {
                    it.disable_recursion_pending();
                }
            }
        }
        return count;
    };
    if (foldersIn(root) <= kMostFolders) {
        return root;
    }
    std::string best = root;
    std::size_t bestCount = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error) &&
            DeviceOf(entry.path().string()) == device) {
            const std::size_t count = foldersIn(entry.path());
            if (count <= kMostFolders && count > bestCount) {
                best = entry.path().string();
                bestCount = count;
            }
        }
    }
    return bestCount == 0 ? std::string() : best;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path home = MakeScratchFolder("crumbsweep-bench-home");
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    platform::Application application(argc, argv, "Crumbsweep");

    std::optional<fs::path> scratch;
    std::vector<std::string> placed;
    std::vector<std::string> placedStores;
    std::vector<std::pair<int, std::string>> flatRoots;
    std::string root;
    int status = 0;
    try {
        if (options.root) {
            root = Normalised(*options.root);
            std::cout << "tree: " << root << " (walked as drive c:)\n";
        } else {
            scratch = MakeScratchFolder("crumbsweep-bench");
            const auto start = std::chrono::steady_clock::now();
            std::vector<int> widths{5'000, 10'000, 20'000, 40'000};
            if (std::find(widths.begin(), widths.end(), options.wide) == widths.end()) {
                widths.push_back(options.wide);
            }
            for (int width : widths) {
                const fs::path flat = *scratch / ("flat-" + std::to_string(width));
                bench::BuildFlatFolder(flat / "wide", width);
                flatRoots.emplace_back(width, flat.string());
            }
            fs::create_directory(*scratch / "tree");
            const bench::BuiltTree tree =
                options.rootShape
                    ? bench::BuildRootShapedTree(*scratch / "tree", options.threads)
                    : bench::BuildTree(*scratch / "tree", bench::TreeShape{}, options.threads);
            root = (*scratch / "tree").string();
            placed = tree.cookieFiles;
            placedStores = tree.browserStores;
            std::printf("tree (%s shape): %zu folders, %zu files, built in %.1f s in %s\n",
                        options.rootShape ? "root" : "test", tree.folders, tree.files,
                        Seconds(std::chrono::steady_clock::now() - start), root.c_str());
        }
        // Without the cold step its part is not looked for either: a profile
        // of the walk then holds nothing else of the window thread's.
        std::string coldRoot = options.onOnly ? std::string()
                               : options.coldRoot
                                   ? Normalised(*options.coldRoot)
                                   : ColdPartOf(root, options.root.has_value(), options.rootShape);
        if (!coldRoot.empty() && DeviceOf(coldRoot) != DeviceOf(root)) {
            coldRoot.clear();  // another file system: the walk of root never goes there
        }

        std::vector<std::string> drives{root, coldRoot.empty() ? root : coldRoot};
        for (const auto& [width, flatRoot] : flatRoots) {
            drives.push_back(flatRoot);
        }
        constexpr std::size_t kColdDrive = 1;
        constexpr std::size_t kFirstFlatDrive = 2;
        SetReadAhead(home, options.readAhead);
        WalkBench bench(drives);

        // Warm-up: both read the whole tree once before anything is timed.
        bench::FindRun found = bench::RunFind(root);
        std::vector<std::string> walked;
        bench.Walk(0, &walked);

        std::vector<double> findSeconds;
        std::vector<std::string> walkedWith[2];
        ModeFigures figures[2];
        for (int on = 0; on < 2; ++on) {
            SetReadAhead(home, on ? options.readAhead : 0);
            std::vector<double> walkSeconds;
            std::vector<double> cpuPerFolder;
            if (!on && options.onOnly) {
                continue;
            }
            for (int round = 0; round < options.rounds; ++round) {
                double walk = 0;
                if (round % 2 == 0) {
                    found = bench::RunFind(root);
                    walk = bench.Walk(0, &walkedWith[on]);
                } else {
                    walk = bench.Walk(0, &walkedWith[on]);
                    found = bench::RunFind(root);
                }
                walkSeconds.push_back(walk);
                cpuPerFolder.push_back(bench.LastCpuPerFolder());
                findSeconds.push_back(found.seconds);
                std::printf(
                    "round %d, read-ahead %s: walk %.3f s (folders: %zu from the workers, %zu "
                    "read by the window thread; window thread %.2f us CPU per folder), find "
                    "%.3f s\n",
                    round + 1, on ? "on" : "off", walk, bench.LastTaken(),
                    bench.LastEntered() - bench.LastTaken(), bench.LastCpuPerFolder() * 1e6,
                    found.seconds);
            }
            figures[on].walkMedian = Median(walkSeconds);
            figures[on].cpuPerFolderMedian = Median(cpuPerFolder);
            figures[on].tree = bench.WatchWalk(0);
            for (std::size_t i = 0; i < flatRoots.size(); ++i) {
                if (flatRoots[i].first == options.wide) {
                    figures[on].wide = bench.WatchWalk(kFirstFlatDrive + i);
                }
            }
        }
        if (!options.onOnly && walkedWith[0] != walkedWith[1]) {
            std::printf("read-ahead on and off recorded DIFFERENT FILES or another order\n");
            status = 1;
        }
        walked = walkedWith[1];

        // The same files, found by both.
        std::vector<std::string> walkedNative;
        for (const std::string& path : walked) {
            walkedNative.push_back(NativeOf(path, root));
        }
        std::vector<std::string> foundNative;
        for (const std::string& path : found.paths) {
            foundNative.push_back(WithoutDoubledSlashes(path));
        }
        walkedNative = Sorted(walkedNative);
        foundNative = Sorted(foundNative);
        // The browser stores the walk confirmed, which find does not look for.
        std::vector<std::string> stores;
        std::erase_if(walkedNative, [&](const std::string& path) {
            const std::string name = fs::path(path).filename().string();
            if (platform::EqualsIgnoringCase(name, "cookies") ||
                platform::EqualsIgnoringCase(name, "cookies.sqlite")) {
                stores.push_back(path);
                return true;
            }
            return false;
        });
        std::printf("browser stores confirmed by the walk: %zu\n", stores.size());
        if (!options.root && Sorted(stores) != Sorted(placedStores)) {
            std::printf("the walk did not find exactly the %zu browser stores placed\n",
                        placedStores.size());
            status = 1;
        }
        bool same = walkedNative == foundNative;
        if (bench.ListWasFull()) {
            same = std::includes(foundNative.begin(), foundNative.end(), walkedNative.begin(),
                                 walkedNative.end());
            std::printf("the list filled up: the walk kept %zu of the %zu files find found\n",
                        walkedNative.size(), foundNative.size());
        }
        if (!placed.empty() && Sorted(placed) != foundNative) {
            std::printf("find did not find exactly the %zu cookie files placed\n", placed.size());
            status = 1;
        }
        std::printf("found: walk %zu, find %zu files: %s\n", walkedNative.size(),
                    foundNative.size(), same ? "the same files" : "DIFFERENT FILES");
        if (!same) {
            std::set<std::string> a(walkedNative.begin(), walkedNative.end());
            std::set<std::string> b(foundNative.begin(), foundNative.end());
            for (const std::string& path : a) {
                if (!b.count(path)) {
                    std::printf("  only the walk: %s\n", path.c_str());
                }
            }
            for (const std::string& path : b) {
                if (!a.count(path)) {
                    std::printf("  only find: %s\n", path.c_str());
                }
            }
            status = 1;
        }

        // Growth inside one wide folder: time per subfolder should stay flat.
        for (std::size_t i = 0; i < flatRoots.size() && !options.onOnly; ++i) {
            std::vector<double> times;
            for (int round = 0; round < 3; ++round) {
                times.push_back(bench.Walk(kFirstFlatDrive + i));
            }
            const double median = Median(times);
            std::printf(
                "one folder with %d subfolders, read-ahead on: walk %.3f s, %.2f us per "
                "subfolder\n",
                flatRoots[i].first, median, median * 1e6 / flatRoots[i].first);
        }

        // A cold disk: every folder read waits.
        double cold[2] = {0, 0};
        std::size_t coldFolders = 0;
        if (!coldRoot.empty() && !options.onOnly) {
            platform::posix::SetFolderReadDelay(
                std::chrono::microseconds(options.coldDelayMicroseconds));
            std::vector<std::string> coldWalked[2];
            for (int on = 0; on < 2; ++on) {
                SetReadAhead(home, on ? options.readAhead : 0);
                cold[on] = bench.Walk(kColdDrive, &coldWalked[on]);
                coldFolders = bench.LastEntered();
            }
            platform::posix::SetFolderReadDelay(std::chrono::microseconds(0));
            if (coldWalked[0] != coldWalked[1]) {
                std::printf("cold walks recorded DIFFERENT FILES\n");
                status = 1;
            }
        }

        const double findMedian = Median(findSeconds);
        std::printf("find median: %.3f s\n", findMedian);
        const int wide = flatRoots.empty() ? 0 : options.wide;
        std::printf("%s\n", Figures("off", figures[0], wide).c_str());
        std::printf("%s\n", Figures("on", figures[1], wide).c_str());
        std::printf("walk, read-ahead off/on: %.2f times as fast with %d workers\n",
                    figures[0].walkMedian / figures[1].walkMedian, options.readAhead);
        if (options.onOnly) {
            std::printf("cold disk stand-in: left out (--on-only)\n");
        } else if (coldRoot.empty()) {
            std::printf(
                "cold disk stand-in: skipped, no part of %s small enough lies on its "
                "file system\n",
                root.c_str());
        } else {
            const double bound = static_cast<double>(coldFolders) * options.coldDelayMicroseconds *
                                 1e-6 / options.readAhead;
            std::printf(
                "cold disk stand-in (%d us before every folder read) on %s, %zu folders: walk "
                "off %.3f s, on %.3f s (%.2f times the bound of folders x delay / workers)\n",
                options.coldDelayMicroseconds, coldRoot.c_str(), coldFolders, cold[0], cold[1],
                bound > 0 ? cold[1] / bound : 0.0);
            std::printf("cold walk on/off ratio: %.3f\n", cold[1] / cold[0]);
        }
        if (scratch) {
            bench::RemoveTree(*scratch, options.threads);
        }
        fs::remove_all(home);
        std::printf("walk/find ratio: %.3f\n", figures[1].walkMedian / findMedian);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        if (scratch) {
            bench::RemoveTree(*scratch, options.threads);
        }
        fs::remove_all(home);
        return 1;
    }
    return status;
}
