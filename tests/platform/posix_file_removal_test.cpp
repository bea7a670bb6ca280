/*
 * Checks platform::ClearAttributes and platform::DeleteFile on files of a temporary drive, where
 * the c: paths may differ in case from the names on disk. The tests lay files out through
 * TempDrive, call the platform functions with the drive spelling, then look at the outcome through
 * native paths. Where permission bits decide the outcome, the calls run inside
 * posix_test::AsOrdinaryUser and report back as a bool.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/failure.h"
#include "platform/files.h"
#include "posix_ordinary_user.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

class PosixFileRemovalTest : public ::testing::Test {
  protected:
    testing_support::TempDrive drive;
};

// A file's own mode never keeps its owner from deleting it, and the file may
// have other names that must keep theirs.
TEST_F(PosixFileRemovalTest, ClearingAttributesChangesNoPermission) {
    drive.Write("cookies/a.txt", "x");
    const auto file = drive.Native("cookies/a.txt");
    fs::permissions(file, fs::perms(0444));
    platform::ClearAttributes("c:\\COOKIES\\A.TXT");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
    EXPECT_THROW(platform::ClearAttributes("c:\\cookies\\missing.txt"), platform::Failure);
}

TEST_F(PosixFileRemovalTest, ClearingALinksAttributesLeavesWhatItPointsTo) {
    drive.Write("elsewhere/kept.txt", "x");
    const auto target = drive.Native("elsewhere/kept.txt");
    // chmod follows symbolic links, so a ClearAttributes that changed modes through the link would
    // show here, on the target.
    fs::permissions(target, fs::perms(0444));
    fs::create_directories(drive.Native("cookies"));
    fs::create_symlink(target, drive.Native("cookies/link.txt"));
    platform::ClearAttributes("c:\\cookies\\link.txt");
    platform::DeleteFile("c:\\cookies\\link.txt");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0444));
    EXPECT_TRUE(drive.Exists("elsewhere/kept.txt"));
    EXPECT_FALSE(drive.Exists("cookies/link.txt"));
}

TEST_F(PosixFileRemovalTest, AReadOnlyFileIsDeletedOnceItsAttributesAreCleared) {
    drive.Write("cookies/a.txt", "x");
    const auto folder = drive.Native("cookies");
    const auto file = drive.Native("cookies/a.txt");
    fs::permissions(file, fs::perms(0444));
    // Root passes the permission checks, so the read-only mode would prove nothing if these calls
    // ran as root.
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file}, [] {
        platform::ClearAttributes("c:\\cookies\\a.txt");
        platform::DeleteFile("c:\\cookies\\A.txt");
        return true;
    }));
    EXPECT_FALSE(drive.Exists("cookies/a.txt"));
}

TEST_F(PosixFileRemovalTest, WhatCannotBeDeletedFails) {
    drive.MakeDir("cookies/folder");
    for (const char* path : {"c:\\cookies\\missing.txt", "c:\\cookies\\folder", "q:\\x.txt"}) {
        EXPECT_THROW(platform::DeleteFile(path), platform::Failure) << path;
    }
    EXPECT_TRUE(fs::is_directory(drive.Native("cookies/folder")));
}

TEST_F(PosixFileRemovalTest, AFileInAFolderThatCannotBeWrittenFailsAndStays) {
    drive.Write("locked/a.txt", "x");
    const auto folder = drive.Native("locked");
    const auto file = drive.Native("locked/a.txt");
    // Deleting a name needs write permission on its folder, not on the file, so 0555 here must
    // make DeleteFile fail.
    fs::permissions(folder, fs::perms(0555));
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, file}, [] {
        platform::ClearAttributes("c:\\locked\\a.txt");
        try {
            platform::DeleteFile("c:\\locked\\a.txt");
            // Reached when the deletion went through; the false then fails the EXPECT_TRUE around
            // the callback.
            return false;
        } catch (const platform::Failure&) {
            return true;
        }
    }));
    EXPECT_TRUE(drive.Exists("locked/a.txt"));
}

}  // namespace
