#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "posix_ordinary_user.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old line\r\n";

class PosixFileWriterTest : public ::testing::Test {
  protected:
    // Every name in the working folder, hidden ones included.
    std::vector<std::string> NamesInWork() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(drive.Native("work"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDrive drive;
};

TEST_F(PosixFileWriterTest, WritesEachLineFollowedByCrLf) {
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("a");
    writer.WriteLine("");
    writer.WriteLine("b\nc");
    writer.Close();
    EXPECT_EQ(drive.Read("work/Paths.txt"), "a\r\n\r\nb\nc\r\n");
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, TheOldContentStaysUntilCloseReplacesIt) {
    drive.Write("work/Paths.txt", kOld);
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("new");
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
    writer.Close();
    EXPECT_EQ(drive.Read("work/Paths.txt"), "new\r\n");
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, DestroyedWithoutCloseLeavesTheTargetAsItWas) {
    drive.Write("work/Paths.txt", kOld);
    {
        platform::TextFileWriter writer("c:\\work\\Paths.txt");
        for (int i = 0; i < 20000; ++i) {  // well past what is kept in memory
            writer.WriteLine(std::string(100, 'n'));
        }
    }
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
    {
        platform::TextFileWriter writer("c:\\work\\New.txt");
        writer.WriteLine("never closed");
    }
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"Paths.txt"});
}

TEST_F(PosixFileWriterTest, LargeContentSurvivesWhole) {
    std::string expected;
    {
        platform::TextFileWriter writer("c:\\work\\big.txt");
        for (int i = 0; i < 20000; ++i) {
            const std::string line = std::to_string(i) + std::string(97, 'x');
            writer.WriteLine(line);
            expected += line + "\r\n";
        }
        writer.Close();
    }
    EXPECT_EQ(drive.Read("work/big.txt"), expected);
}

TEST_F(PosixFileWriterTest, ReplacesTheFileWhoseNameDiffersInCase) {
    drive.Write("work/paths.txt", kOld);
    platform::TextFileWriter writer("c:\\WORK\\PATHS.TXT");
    writer.WriteLine("new");
    writer.Close();
    EXPECT_EQ(NamesInWork(), std::vector<std::string>{"paths.txt"});
    EXPECT_EQ(drive.Read("work/paths.txt"), "new\r\n");
}

TEST_F(PosixFileWriterTest, TheReplacementKeepsThePermissionsOfTheOldFile) {
    drive.Write("work/CPrefs.txt", kOld);
    fs::permissions(drive.Native("work/CPrefs.txt"), fs::perms(0640));
    platform::TextFileWriter writer("c:\\work\\CPrefs.txt");
    writer.Close();
    EXPECT_EQ(fs::status(drive.Native("work/CPrefs.txt")).permissions(), fs::perms(0640));
}

TEST_F(PosixFileWriterTest, ASymbolicLinkIsWrittenThrough) {
    drive.Write("elsewhere/real.txt", kOld);
    fs::create_symlink(drive.Native("elsewhere/real.txt"), drive.Native("work/Paths.txt"));
    platform::TextFileWriter writer("c:\\work\\Paths.txt");
    writer.WriteLine("new");
    writer.Close();
    EXPECT_TRUE(fs::is_symlink(drive.Native("work/Paths.txt")));
    EXPECT_EQ(drive.Read("elsewhere/real.txt"), "new\r\n");
}

TEST_F(PosixFileWriterTest, WhatCannotBeReplacedFailsOnOpen) {
    drive.MakeDir("work/folder");
    ASSERT_EQ(mkfifo(drive.Native("work/pipe").c_str(), 0600), 0);
    for (const char* path : {"c:\\missing\\x.txt", "c:\\work\\folder", "c:\\work\\pipe",
                             "q:\\x.txt", "relative.txt"}) {
        EXPECT_THROW(platform::TextFileWriter{path}, platform::Failure) << path;
    }
    EXPECT_TRUE(fs::is_directory(drive.Native("work/folder")));
    EXPECT_TRUE(fs::is_fifo(drive.Native("work/pipe")));
}

TEST_F(PosixFileWriterTest, WritingAfterCloseFails) {
    platform::TextFileWriter writer("c:\\work\\a.txt");
    writer.Close();
    EXPECT_THROW(writer.WriteLine("late"), platform::Failure);
    EXPECT_NO_THROW(writer.Close());
    EXPECT_EQ(drive.Read("work/a.txt"), "");
}

bool OpeningFails(const char* path) {
    try {
        platform::TextFileWriter writer(path);
        return false;
    } catch (const platform::Failure&) {
        return true;
    }
}

TEST_F(PosixFileWriterTest, AReadOnlyFolderFailsOnOpenAndKeepsTheOldFile) {
    drive.Write("store/Paths.txt", kOld);
    const auto folder = drive.Native("store");
    const auto file = drive.Native("store/Paths.txt");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file},
                                           [] { return OpeningFails("c:\\store\\Paths.txt"); }));
    EXPECT_EQ(drive.Read("store/Paths.txt"), kOld);
}

TEST_F(PosixFileWriterTest, AReadOnlyFileIsNotReplaced) {
    drive.Write("store/Paths.txt", kOld);
    const auto folder = drive.Native("store");
    const auto file = drive.Native("store/Paths.txt");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file},
                                           [] { return OpeningFails("c:\\store\\Paths.txt"); }));
    EXPECT_EQ(drive.Read("store/Paths.txt"), kOld);
}

// The program may end at once in the middle of a save (the line scrambler
// yields, and "Exit" ends the process there).
TEST_F(PosixFileWriterTest, EndingTheProcessInTheMiddleOfASaveKeepsTheOldContent) {
    drive.Write("work/Paths.txt", kOld);
    // The child must write this test's file, so it forks here instead of
    // starting the test anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            platform::TextFileWriter writer("c:\\work\\Paths.txt");
            for (int i = 0; i < 20000; ++i) {
                writer.WriteLine(std::string(100, 'n'));
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(drive.Read("work/Paths.txt"), kOld);
}

}  // namespace
