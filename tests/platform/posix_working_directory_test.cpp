/*
 * Checks the form in which the working directory is reported: with a drive letter when a drive of
 * the table holds it, and as the native path otherwise. The tests set up a temporary drive, move
 * the process into a folder of it or replace the drive table, and then ask. Two of them also open
 * files through the reported path, since callers append a backslash and a file name to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/testing_hooks.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

TEST(PosixWorkingDirectoryTest, InsideADriveItIsGivenInDriveForm) {
    testing_support::TempDrive drive;
    EXPECT_EQ(platform::WorkingDirectory(), "c:\\work");
    drive.WorkIn("Users/Ann");
    EXPECT_EQ(platform::WorkingDirectory(), "c:\\Users\\Ann");
    drive.WorkIn("");
    EXPECT_EQ(platform::WorkingDirectory(), "c:\\");
}

TEST(PosixWorkingDirectoryTest, AnotherDriveNestedInsideGivesItsOwnLetter) {
    testing_support::TempDrive drive;
    drive.MakeDir("mnt/usb/data");
    platform::SetDrives(platform::DriveTable(
        {{'c', drive.Root().string()}, {'e', drive.Native("mnt/usb").string()}}));
    drive.WorkIn("mnt/usb/data");
    EXPECT_EQ(platform::WorkingDirectory(), "e:\\data");
}

TEST(PosixWorkingDirectoryTest, OutsideEveryDriveItIsNative) {
    testing_support::TempDrive drive;
    // The one drive now has its root at a sibling folder, so the current folder lies outside the
    // whole table.
    platform::SetDrives(platform::DriveTable({{'c', drive.Native("elsewhere").string()}}));
    const std::string native = fs::current_path().string();
    EXPECT_EQ(platform::WorkingDirectory(), native);
    // The start-up's "\" and a file name still name the file in that folder.
    drive.Write("work/Paths.txt", "x\r\n");
    platform::TextFileReader reader(platform::WorkingDirectory() + "\\Paths.txt");
    EXPECT_EQ(reader.ReadLine(), "x");
}

// "\\" separates drive path components, so this folder's drive form would
// lead from x through a and up twice, to the drive's own victim folder.
TEST(PosixWorkingDirectoryTest, AFolderNameHoldingABackslashMakesItNative) {
    testing_support::TempDrive drive;
    drive.MakeDir("x/a");
    drive.Write("victim/Paths.txt", "victim\r\n");
    drive.Write("x/a\\..\\..\\victim/Paths.txt", "mine\r\n");
    // Here "a\..\..\victim" is the name of a single native folder inside x, not a path of four
    // steps.
    drive.WorkIn("x/a\\..\\..\\victim");

    const std::string directory = platform::WorkingDirectory();
    EXPECT_EQ(directory, fs::current_path().string());
    EXPECT_EQ(platform::TextFileReader(directory + "\\Paths.txt").ReadLine(), "mine");
    // Writing is checked as well as reading: a path that resolved to the wrong folder would create
    // the file in victim.
    platform::TextFileWriter writer(directory + "\\CPrefs.txt");
    writer.WriteLine("saved");
    writer.Close();
    EXPECT_EQ(drive.Read("x/a\\..\\..\\victim/CPrefs.txt"), "saved\r\n");
    EXPECT_FALSE(drive.Exists("victim/CPrefs.txt"));
    EXPECT_EQ(drive.Read("victim/Paths.txt"), "victim\r\n");
}

}  // namespace
