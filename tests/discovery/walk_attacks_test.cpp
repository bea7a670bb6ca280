// The drive walk under attack: very few descriptors with the read-ahead on,
// and a tree that another thread changes while the walk goes through it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/testing_hooks.h"
#include "discovery/discovery_fixture.h"
#include "platform/cursors.h"
#include "platform/testing_hooks.h"
#include "support/read_ahead_setting.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DiscoveryTest;
using testing_support::ReadAheadSetting;

// The descriptors open in this process, each as what it names.
std::vector<std::string> OpenDescriptorTargets() {
    std::vector<std::string> targets;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        targets.push_back(fs::read_symlink(entry.path(), ignored).string());
    }
    return targets;
}

bool AnyInside(const std::vector<std::string>& targets, const fs::path& folder) {
    const std::string prefix = folder.string();
    return std::any_of(targets.begin(), targets.end(),
                       [&](const std::string& target) { return target.rfind(prefix, 0) == 0; });
}

void PutAt(const fs::path& root, std::string_view relative) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "x\r\n";
}

class WalkAttackTest : public DiscoveryTest {
  protected:
    std::vector<std::string> Walk() {
        Globals::ResetForTests();
        form->OKButton.Click();
        return Known();
    }
};

// With the limit at 32 the workers get a quarter of it at most, and some of
// their opens fail: what the walk records cannot depend on that.
TEST_F(WalkAttackTest, AtThirtyTwoDescriptorsTheReadAheadRecordsWhatAWalkWithoutItRecords) {
    const fs::path d = UseEmptyDriveD();
    for (int top = 0; top < 12; ++top) {
        const std::string folder = "t" + std::to_string(top);
        PutAt(d, folder + "/cookies.txt");
        for (int sub = 0; sub < 6; ++sub) {
            PutAt(d, folder + "/s" + std::to_string(sub) + "/a/b/emcook" + std::to_string(sub) +
                         ".dat");
        }
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_LT(OpenDescriptorTargets().size(), 24u) << "too many open to test with 32";
    rlimit few = saved;
    few.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);

    std::vector<std::string> off, on;
    {
        ReadAheadSetting setting("0");
        off = Walk();
    }
    {
        ReadAheadSetting setting("8");
        on = Walk();
    }
    const std::vector<std::string> open = OpenDescriptorTargets();
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(off.size(), 12u * 7u);
    EXPECT_EQ(on, off);
    EXPECT_FALSE(AnyInside(open, d)) << "a descriptor of the drive is still open";
    EXPECT_EQ(platform::RunningReadAheadWorkers(), 0u);
}

// A thread of the test renames folders, deletes files and folders, and swaps
// links to a folder beyond the drive in for folders, for as long as the walk
// runs (and a bounded number of rounds at most).
class TreeMutator {
  public:
    TreeMutator(fs::path tree, fs::path beyond)
        : tree_(std::move(tree)), beyond_(std::move(beyond)), thread_([this] { Run(); }) {}
    ~TreeMutator() {
        stop_ = true;
        thread_.join();
    }
    TreeMutator(const TreeMutator&) = delete;
    TreeMutator& operator=(const TreeMutator&) = delete;

    // Waits until the thread has changed the tree at least once.
    void WaitUntilStarted() const {
        while (rounds_ == 0) {
            std::this_thread::yield();
        }
    }
    int Rounds() const { return rounds_; }
    // Waits (a few milliseconds at most) until the thread has changed the tree once more.
    void WaitForARound() const {
        const int seen = rounds_;
        for (int spin = 0; spin < 5000 && rounds_ == seen && !Finished(); ++spin) {
            std::this_thread::sleep_for(std::chrono::microseconds(1));
        }
    }

  private:
    static constexpr int kMostRounds = 20000;

    void Run() {
        for (int round = 0; round < kMostRounds && !stop_; ++round, ++rounds_) {
            const std::string top = "t" + std::to_string(round % 10);
            const fs::path folder = tree_ / top / ("s" + std::to_string(round % 4));
            std::error_code ignored;
            switch (round % 5) {
                case 0:  // a folder goes, another takes its name
                    fs::rename(folder, tree_ / top / "moved", ignored);
                    fs::rename(tree_ / top / "moved", folder, ignored);
                    break;
                case 1:  // a file goes and comes back
                    fs::remove(folder / "cookies.txt", ignored);
                    PutQuietly(folder / "cookies.txt");
                    break;
                case 2:  // a folder is swapped for a link that leads beyond the drive
                    fs::rename(folder, tree_ / top / "aside", ignored);
                    fs::create_directory_symlink(beyond_, folder, ignored);
                    break;
                case 3:  // and swapped back
                    if (fs::is_symlink(folder, ignored)) {
                        fs::remove(folder, ignored);
                        fs::rename(tree_ / top / "aside", folder, ignored);
                    }
                    break;
                case 4:  // a whole subtree goes and is built again
                    fs::remove_all(tree_ / top / "s3" / "deep", ignored);
                    fs::create_directories(tree_ / top / "s3" / "deep" / "er", ignored);
                    PutQuietly(tree_ / top / "s3" / "deep" / "er" / "cookies.txt");
                    break;
            }
        }
    }

    bool Finished() const { return rounds_ >= kMostRounds; }

    static void PutQuietly(const fs::path& path) { std::ofstream(path) << "x\r\n"; }

    fs::path tree_;
    fs::path beyond_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rounds_{0};
    std::thread thread_;
};

TEST_F(WalkAttackTest, ATreeChangedDuringTheWalkRecordsNothingBeyondItAndLeaksNothing) {
    const fs::path d = UseEmptyDriveD();
    // Beyond the drive: a cookie file that only a followed link could reach.
    const fs::path beyond = drive.Native("beyond");
    PutAt(beyond, "emcook-beyond.dat");
    PutAt(beyond, "sub/emcook-beyond.dat");
    for (int top = 0; top < 10; ++top) {
        for (int sub = 0; sub < 4; ++sub) {
            const std::string folder = "t" + std::to_string(top) + "/s" + std::to_string(sub);
            PutAt(d, folder + "/cookies.txt");
            PutAt(d, folder + "/deep/er/emcook1.dat");
        }
    }
    const std::vector<std::string> before = OpenDescriptorTargets();

    int changes = 0;  // made while a walk ran
    for (const char* threads : {"0", "8"}) {
        SCOPED_TRACE(std::string(threads) + " workers");
        ReadAheadSetting setting(threads);
        for (int walk = 0; walk < 3; ++walk) {
            std::vector<std::string> known;
            {
                TreeMutator mutator(d, beyond);
                mutator.WaitUntilStarted();
                const int roundsBefore = mutator.Rounds();
                // At each folder the walk lets the tree change under it.
                testing_support::EventHooks walkHooks;
                walkHooks.Always([&mutator] { mutator.WaitForARound(); });
                known = Walk();
                changes += mutator.Rounds() - roundsBefore;
            }
            for (const std::string& path : known) {
                EXPECT_EQ(path.rfind("d:\\", 0), 0u) << path;
                std::string lower = path;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                EXPECT_EQ(lower.find("beyond"), std::string::npos) << path;
            }
            EXPECT_EQ(platform::RunningReadAheadWorkers(), 0u);
            EXPECT_EQ(OpenDescriptorTargets().size(), before.size());
            EXPECT_FALSE(AnyInside(OpenDescriptorTargets(), d));
        }
    }
    EXPECT_GT(changes, 0) << "the tree never changed while a walk ran";
}

}  // namespace
