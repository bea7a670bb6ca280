// The lock on the data folder: a window shares it and never waits for it; a
// cut from the command line wants it alone.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/folder_lock.h"
#include "support/temp_drive.h"

namespace {

// Another process's exclusive hold on the working directory, as a running cut
// has it (flock locks belong to the open folder, so one process can play both).
class ForeignCut {
  public:
    ForeignCut() : folder_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(flock(folder_, LOCK_EX | LOCK_NB), 0);
    }
    ~ForeignCut() { End(); }
    void End() {
        if (folder_ >= 0) {
            close(folder_);
            folder_ = -1;
        }
    }

  private:
    int folder_;
};

TEST(PosixFolderLockTest, AWindowSharesTheFolderAndKeepsACutOut) {
    testing_support::TempDrive drive;
    platform::FolderLock window = platform::FolderLock::SharedForWindow();
    EXPECT_FALSE(window.Pending());
    platform::FolderLock secondWindow = platform::FolderLock::SharedForWindow();
    EXPECT_FALSE(secondWindow.Pending());
    EXPECT_FALSE(platform::FolderLock::TryExclusive().has_value());
}

TEST(PosixFolderLockTest, AWindowStartedDuringACutTakesTheLockOnceTheCutEnds) {
    testing_support::TempDrive drive;
    ForeignCut cut;
    platform::FolderLock window = platform::FolderLock::SharedForWindow();
    EXPECT_TRUE(window.Pending());
    EXPECT_FALSE(window.TakeIfFree());
    cut.End();
    EXPECT_TRUE(window.TakeIfFree());
    EXPECT_FALSE(window.Pending());
    EXPECT_FALSE(platform::FolderLock::TryExclusive().has_value());
}

TEST(PosixFolderLockTest, ACutEndedFreesTheFolderForTheNext) {
    testing_support::TempDrive drive;
    {
        std::optional<platform::FolderLock> cut = platform::FolderLock::TryExclusive();
        ASSERT_TRUE(cut.has_value());
        EXPECT_FALSE(platform::FolderLock::TryExclusive().has_value());
    }
    EXPECT_TRUE(platform::FolderLock::TryExclusive().has_value());
}

}  // namespace
