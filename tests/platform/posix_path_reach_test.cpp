// Which file a path reaches: every file operation walks the path one folder
// at a time and never passes through a symbolic link above the last
// component; a NUL byte never shortens a path; native paths reach folders
// whose names hold "\".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"
#include "posix_ordinary_user.h"
#include "support/case_name.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

const std::string kKeep = "keep me\r\n";

struct Operation {
    const char* name;
    // True when the operation reached a file for path.
    std::function<bool(const std::string& path)> reaches;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

bool Succeeds(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const platform::Failure&) {
        return false;
    }
}

const Operation kOperations[] = {
    {"Read",
     [](const std::string& path) { return Succeeds([&] { platform::TextFileReader{path}; }); }},
    {"List",
     [](const std::string& path) {
         const std::size_t slash = path.find_last_of('\\');
         return platform::FirstMatchingFile(path.substr(0, slash + 1) + "*" +
                                            path.substr(slash + 1))
             .has_value();
     }},
    {"ClearAttributes",
     [](const std::string& path) { return Succeeds([&] { platform::ClearAttributes(path); }); }},
    {"Delete",
     [](const std::string& path) { return Succeeds([&] { platform::DeleteFile(path); }); }},
    {"Write",
     [](const std::string& path) {
         return Succeeds([&] {
             platform::TextFileWriter writer(path);
             writer.WriteLine("overwritten");
             writer.Close();
         });
     }},
};

class PosixPathReachTest : public ::testing::TestWithParam<Operation> {
  protected:
    PosixPathReachTest() {
        drive.Write("../outside/Cookies.txt", kKeep);
        drive.Write("real/Cookies.txt", kKeep);
        drive.Write("keep/thesis.doc", kKeep);
        fs::create_directory_symlink(drive.Native("../outside"), drive.Native("swap"));
        fs::create_directory_symlink(drive.Native("real"), drive.Native("inner"));
    }

    void ExpectKept(const char* relative) {
        EXPECT_EQ(drive.Read(relative), kKeep) << relative;
        EXPECT_EQ(fs::status(drive.Native(relative)).permissions(), fs::perms(0644)) << relative;
    }

    testing_support::TempDrive drive;
};

TEST_P(PosixPathReachTest, AFolderLinkAboveTheLastComponentNamesNoFile) {
    fs::permissions(drive.Native("../outside/Cookies.txt"), fs::perms(0644));
    fs::permissions(drive.Native("real/Cookies.txt"), fs::perms(0644));
    for (const char* path :
         {"c:\\swap\\Cookies.txt", "c:\\SWAP\\cookies.txt", "c:\\inner\\Cookies.txt"}) {
        EXPECT_FALSE(GetParam().reaches(path)) << path;
    }
    const std::string native = drive.Native("swap/Cookies.txt").string();
    EXPECT_FALSE(GetParam().reaches(native)) << native;
    ExpectKept("../outside/Cookies.txt");
    ExpectKept("real/Cookies.txt");
    EXPECT_TRUE(GetParam().reaches("c:\\real\\Cookies.txt"));
}

TEST_P(PosixPathReachTest, APathHoldingANulByteNamesNoFile) {
    fs::permissions(drive.Native("keep/thesis.doc"), fs::perms(0644));
    drive.Write("keep/other.txt", kKeep);  // something for the listing to find
    const std::string nul(1, '\0');
    for (const std::string& path :
         {"c:\\keep\\thesis.doc" + nul + ".txt", "c:\\keep" + nul + "\\thesis.doc",
          drive.Native("keep/thesis.doc").string() + nul + "\\x.txt"}) {
        EXPECT_FALSE(GetParam().reaches(path));
    }
    ExpectKept("keep/thesis.doc");
    EXPECT_TRUE(drive.Exists("keep/other.txt"));
}

INSTANTIATE_TEST_SUITE_P(Operations, PosixPathReachTest, ::testing::ValuesIn(kOperations),
                         test_support::ByName());

TEST(PosixNativePathReachTest, AFolderWhoseNameHoldsABackslashIsReachedWhole) {
    testing_support::TempDrive drive;
    // Split at each "\" the name would lead from x through a and up twice.
    drive.Write("x/a\\..\\..\\victim/Paths.txt", "inside\r\n");
    drive.MakeDir("x/a");
    drive.Write("victim/Paths.txt", kKeep);
    const std::string folder = drive.Native("x/a\\..\\..\\victim").string();

    platform::TextFileReader reader(folder + "\\Paths.txt");
    EXPECT_EQ(reader.ReadLine(), "inside");
    platform::TextFileWriter writer(folder + "\\Paths.txt");
    writer.WriteLine("new");
    writer.Close();
    EXPECT_EQ(drive.Read("x/a\\..\\..\\victim/Paths.txt"), "new\r\n");
    EXPECT_EQ(drive.Read("victim/Paths.txt"), kKeep);
    // "\" still separates where no such folder exists.
    drive.Write("x/a/f.txt", "f\r\n");
    EXPECT_EQ(platform::TextFileReader(drive.Native("x").string() + "\\a\\f.txt").ReadLine(), "f");
}

// Where no folder's name holds them, "\\" separate like "/", a run of them
// counting as one, at either end of a piece as well.
TEST(PosixNativePathReachTest, BackslashesSeparateWhereNoFolderNameHoldsThem) {
    testing_support::TempDrive drive;
    drive.Write("x/a/f.txt", "f\r\n");
    const std::string root = drive.Native("").string();
    for (const std::string& path :
         {root + "/x\\a\\f.txt", root + "/x\\\\a\\\\f.txt", root + "/\\x\\a\\f.txt",
          root + "/x\\/a\\f.txt", root + "/x\\a\\f.txt\\", root + "\\x\\a/\\f.txt"}) {
        EXPECT_EQ(platform::TextFileReader(path).ReadLine(), "f") << path;
    }
}

// A name that exists as written is that name, last component or folder,
// before any split at "\": a hand-edited list naming "/x/a\b.txt" reads and
// deletes that file, never "b.txt" in a folder "a" beside it.
TEST(PosixNativePathReachTest, ANameThatExistsAsWrittenWinsOverASplitAtItsBackslashes) {
    testing_support::TempDrive drive;
    struct Case {
        const char* written;  // the file the path names as written
        const char* split;    // the file a split at each "\" would reach
    };
    const Case cases[] = {{"x/a\\b.txt", "x/a/b.txt"},
                          {"x/trail\\", "x/trail"},
                          {"x/\\lead", "x/lead"},
                          {"x/\\", "x"},
                          {"x/p\\q/a\\b.txt", "x/p/q/a/b.txt"},
                          {"x/\\/f.txt", "x/f.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        fs::remove_all(drive.Native("x"));
        drive.Write(c.split == std::string("x") ? "x/other" : c.split, kKeep);
        drive.Write(c.written, "mine\r\n");
        const std::string path = drive.Native("").string() + "/" + c.written;
        EXPECT_EQ(platform::TextFileReader(path).ReadLine(), "mine");
        platform::ClearAttributes(path);
        platform::DeleteFile(path);
        EXPECT_FALSE(drive.Exists(c.written));
        if (c.split != std::string("x")) {
            EXPECT_EQ(drive.Read(c.split), kKeep);
        }
    }
    // Without the name as written, "\" separates as before.
    fs::remove_all(drive.Native("x"));
    drive.Write("x/a/b.txt", kKeep);
    EXPECT_EQ(platform::TextFileReader(drive.Native("").string() + "/x/a\\b.txt").ReadLine(),
              "keep me");
}

// A folder name beyond what the system allows says so, as the system would.
TEST(PosixNativePathReachTest, AFolderNameTooLongForTheSystemSaysSo) {
    testing_support::TempDrive drive;
    const std::string path = drive.Native("").string() + "/" + std::string(300, 'a') + "/f.txt";
    try {
        platform::DeleteFile(path);
        ADD_FAILURE() << "deleted a file in a folder whose name is too long";
    } catch (const platform::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find(std::strerror(ENAMETOOLONG)), std::string::npos)
            << failure.what();
    }
}

// The walk asks nothing of a folder it passes but that it may be passed.
TEST(PosixPathWalkTest, AFolderThatMayBePassedButNotListedStillLeadsToItsFiles) {
    testing_support::TempDrive drive;
    drive.Write("private/sub/Cookies.txt", "a.com\tx\r\n");
    const auto folder = drive.Native("private");
    const auto sub = drive.Native("private/sub");
    const auto file = drive.Native("private/sub/Cookies.txt");
    ASSERT_EQ(chmod(folder.c_str(), 0111), 0);
    EXPECT_TRUE(posix_test::AsOrdinaryUser(drive, {folder, sub, file}, [] {
        return platform::TextFileReader("c:\\private\\sub\\Cookies.txt").ReadLine() == "a.com\tx" &&
               platform::FirstMatchingFile("c:\\private\\sub\\*.txt") == "Cookies.txt";
    }));
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Every folder a walk opens belongs to the operation: none is left open after
// it, whether it reached its file or failed on the way.
TEST(PosixPathWalkTest, NoDescriptorOutlivesAnOperation) {
    testing_support::TempDrive drive;
    fs::create_directory_symlink(drive.Native("real"), drive.Native("swap"));
    const std::size_t before = OpenDescriptors();
    for (int round = 0; round < 3; ++round) {
        drive.Write("Real/Sub/Cookies.txt", "a.com\tx\r\n");
        for (const char* path : {"c:\\real\\SUB\\cookies.txt", "c:\\swap\\Sub\\Cookies.txt",
                                 "c:\\missing\\x.txt", "c:\\real\\sub"}) {
            for (const Operation& operation : kOperations) {
                if (std::string(operation.name) != "Delete") {
                    operation.reaches(path);
                }
            }
        }
        platform::RemoveInterruptedSaves("c:\\real\\sub\\Cookies.txt");
        platform::ClearAttributes("c:\\real\\sub\\Cookies.txt");
        platform::DeleteFile("c:\\real\\sub\\Cookies.txt");
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
