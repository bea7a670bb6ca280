/*
 * Checks the translation between drive paths such as "d:\x" and native paths in both directions,
 * and the ways a drive table is made: from a list, from settings, from mount points, or from
 * whichever of the last two applies. The two parameterized suites share the constant kTable; other
 * tests build or load their own tables. The tests on PosixDriveSettingsTest use one ini file under
 * XDG_CONFIG_HOME, so they must not run at the same time against the same folder. The last test
 * asks whether a drive's folder can be used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/drives.h"
#include "platform/posix/drives/drive_sources.h"
#include "support/case_name.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// The roots are nested on purpose: "/srv/disk/inner/z" lies under all three, so a translation that
// took the first match instead of the longest would give a path on c. As c is the native root,
// every absolute path has some drive here.
const platform::DriveTable kTable({{'c', "/"}, {'d', "/srv/disk"}, {'e', "/srv/disk/inner"}});

// A native value of std::nullopt means that the path is refused, which is different from
// translating to an empty path.
struct NativeCase {
    const char* name;
    const char* path;
    std::optional<std::string> native;
};

void PrintTo(const NativeCase& c, std::ostream* out) {
    *out << c.name;
}

class PosixToNativePathTest : public ::testing::TestWithParam<NativeCase> {};

TEST_P(PosixToNativePathTest, TranslatesAsExpected) {
    EXPECT_EQ(platform::ToNativePath(kTable, GetParam().path), GetParam().native)
        << "path \"" << GetParam().path << "\"";
}

// Components are resolved one at a time. In "d:\a\..\..\..\b\x.txt" the first ".." removes "a",
// the next two find nothing left to remove and are dropped, and "b" and "x.txt" follow, giving
// "/srv/disk/b/x.txt". After the colon there must be a separator or nothing, so "c:" is the root
// while "c:name" is refused. Letter case in the components is kept; only the drive letter matches
// in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixToNativePathTest,
    ::testing::Values(
        NativeCase{"drive path", "c:\\windows\\cookies\\x.txt", "/windows/cookies/x.txt"},
        NativeCase{"components as written", "C:\\Windows\\Cookies.txt",
                   "/Windows/Cookies.txt"},  // components as written
        NativeCase{"doubled backslash of a file in a root", "c:\\\\cookies.txt",
                   "/cookies.txt"},  // the doubled "\" of a file in a root
        NativeCase{"doubled backslashes and a trailing one", "d:\\\\a\\\\b\\", "/srv/disk/a/b"},
        NativeCase{"slashes", "d:/a/b", "/srv/disk/a/b"},
        NativeCase{"backslash and slash", "D:\\a/b", "/srv/disk/a/b"},
        NativeCase{"root", "c:\\", "/"}, NativeCase{"drive letter alone", "c:", "/"},
        NativeCase{"root of another drive", "d:\\", "/srv/disk"},
        NativeCase{"other drive letter alone", "d:", "/srv/disk"},
        // "." and ".." as on the drives the program was made for: ".." goes up
        // a component, never above the drive's root, so no drive path names a
        // file outside its drive.
        NativeCase{"dot dot at the root stays on the drive", "d:\\..\\x.txt", "/srv/disk/x.txt"},
        NativeCase{"dot dots above the root stay on the drive", "d:\\a\\..\\..\\..\\b\\x.txt",
                   "/srv/disk/b/x.txt"},
        NativeCase{"dot and dot dot inside", "d:\\a\\.\\b\\..\\c", "/srv/disk/a/c"},
        NativeCase{"dot dot of the root", "c:\\..", "/"},
        // A native path is taken as written, but "\" separates there too, so that
        // a native working directory followed by "\" and a name names the file.
        NativeCase{"native path", "/tmp/x", "/tmp/x"},
        NativeCase{"native folder then backslash and name", "/tmp/x\\Paths.txt",
                   "/tmp/x/Paths.txt"},
        NativeCase{"native root then backslash and name", "/\\Paths.txt", "/Paths.txt"},
        NativeCase{"native root", "/", "/"},
        // Neither form, or a drive that is not in the table.
        NativeCase{"drive not in the table", "z:\\x", std::nullopt},
        NativeCase{"relative path", "relative\\x", std::nullopt},
        NativeCase{"empty path", "", std::nullopt},
        NativeCase{"backslash without a drive", "\\x", std::nullopt},
        NativeCase{"drive letter without a backslash", "c:name", std::nullopt},
        NativeCase{"digit for a drive letter", "1:\\x", std::nullopt}),
    test_support::ByPrintedLabel());

// The drive field is plain text and not optional, because this direction has no refusal: a path
// that cannot be written as a drive path comes back unchanged.
struct DriveCase {
    const char* name;
    const char* native;
    const char* drive;
};

void PrintTo(const DriveCase& c, std::ostream* out) {
    *out << c.name;
}

class PosixToDrivePathTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(PosixToDrivePathTest, TranslatesAsExpected) {
    EXPECT_EQ(platform::ToDrivePath(kTable, GetParam().native), GetParam().drive);
}

// A root matches only up to a component boundary. "/srv/diskette" begins with the characters of
// "/srv/disk", but "ette" is left over within the component, so the path belongs to c and becomes
// "c:\srv\diskette".
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixToDrivePathTest,
    ::testing::Values(DriveCase{"root", "/", "c:\\"},
                      DriveCase{"folder of the root drive", "/home/ann", "c:\\home\\ann"},
                      DriveCase{"root of another drive", "/srv/disk", "d:\\"},
                      DriveCase{"folder of another drive", "/srv/disk/x/y", "d:\\x\\y"},
                      DriveCase{"longest matching root", "/srv/disk/inner/z",
                                "e:\\z"},  // the longest matching root
                      DriveCase{"whole components only", "/srv/diskette",
                                "c:\\srv\\diskette"},  // whole components only
                      DriveCase{"trailing slash", "/srv/disk/", "d:\\"}),
    test_support::ByPrintedLabel());

// Read as drive paths, these would name other files (d:\..\x is d:\x).
INSTANTIATE_TEST_SUITE_P(NoDriveFormSpellsThem, PosixToDrivePathTest,
                         ::testing::Values(DriveCase{"dot dot", "/srv/disk/../x", "/srv/disk/../x"},
                                           DriveCase{"dot", "/srv/./disk", "/srv/./disk"},
                                           DriveCase{"backslash dot dot", "/home/a\\..\\b",
                                                     "/home/a\\..\\b"},
                                           DriveCase{"backslash", "/home/a\\b", "/home/a\\b"}),
                         test_support::ByPrintedLabel());

// The table has no drive at "/", unlike kTable, so an absolute path can lie outside every drive.
TEST(PosixDrivePathTest, OutsideEveryDriveStaysNative) {
    const platform::DriveTable table({{'c', "/srv/disk"}});
    EXPECT_EQ(platform::ToDrivePath(table, "/home/ann"), "/home/ann");
    EXPECT_EQ(platform::ToDrivePath(table, "relative"), "relative");
}

TEST(PosixDriveTableTest, FindsLettersInEitherCaseAndDesignatesThem) {
    const platform::DriveTable table({{'C', "/"}, {'d', "/srv/disk"}});
    // The lookups that follow dereference the result of Find, which is null for an unknown letter,
    // so the test stops here if the drive given as 'C' is not found.
    ASSERT_NE(table.Find('c'), nullptr);
    EXPECT_EQ(table.Find('C'), table.Find('c'));
    EXPECT_EQ(table.Find('D')->nativeRoot, "/srv/disk");
    EXPECT_EQ(table.Find('e'), nullptr);
    EXPECT_EQ(platform::Designation(*table.Find('c')), "c: [/]");
    EXPECT_EQ(platform::Designation(*table.Find('d')), "d: [/srv/disk]");
}

// Seven pairs go in and two drives come out. Dropped are the relative root, the two-character
// name, the digit, the empty root and "C", which repeats the letter already taken by "c". The rest
// are put in lower case and sorted by letter, so c precedes e although "E" was given first, and
// the trailing slash of "/mnt/usb/" is removed.
TEST(PosixDriveTableTest, DrivesFromSettingsKeepValidLettersInOrder) {
    const auto drives = platform::posix::DrivesFromSettings({{"E", "/mnt/usb/"},
                                                             {"c", "/srv/disk"},
                                                             {"d", "relative"},
                                                             {"cd", "/x"},
                                                             {"1", "/x"},
                                                             {"C", "/second"},
                                                             {"f", ""}});
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'c');
    EXPECT_EQ(drives[0].nativeRoot, "/srv/disk");
    EXPECT_EQ(drives[1].letter, 'e');
    EXPECT_EQ(drives[1].nativeRoot, "/mnt/usb");
}

// The text has the layout of a Linux mount table: device, mount point, type, options. In it "\040"
// is the octal escape for a space and must be decoded. The root is left out of the result, the
// repeated "/boot/efi" appears once, the line with a single word is skipped, and the network share
// counts as real. Sorting puts "/boot/efi" ahead of the USB stick, which is listed earlier.
TEST(PosixDriveTableTest, MountTableGivesRealFileSystemsInMountPointOrder) {
    const std::string mounts =
        "proc /proc proc rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040Stick vfat rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "server:/export /net/share nfs4 rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "overlay /var/lib/docker/x overlay rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "devpts /dev/pts devpts rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "garbage\n";
    EXPECT_EQ(platform::posix::RealMountPoints(mounts),
              (std::vector<std::string>{"/boot/efi", "/media/ann/USB Stick", "/net/share"}));

    // The root is not among the points passed in, yet c is always given to it; the points then
    // take the letters from d onwards in their order.
    const auto drives = platform::posix::DrivesFromMountPoints({"/boot/efi", "/net/share"});
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(platform::Designation(drives[0]), "c: [/]");
    EXPECT_EQ(platform::Designation(drives[1]), "d: [/boot/efi]");
    EXPECT_EQ(platform::Designation(drives[2]), "e: [/net/share]");
}

// The root takes c, which leaves the 23 letters d to z for 30 mount points. The last seven get no
// drive, and the count is 1 + 23 = 24.
TEST(PosixDriveTableTest, MoreMountsThanLettersStopAtZ) {
    std::vector<std::string> points;
    for (int i = 0; i < 30; ++i) {
        points.push_back("/mnt/" + std::to_string(100 + i));
    }
    const auto drives = platform::posix::DrivesFromMountPoints(points);
    ASSERT_EQ(drives.size(), 24u);  // c to z
    EXPECT_EQ(drives.back().letter, 'z');
}

// IniFile hands the result of getenv straight to a path, so XDG_CONFIG_HOME has to be set before
// these tests run. The destructor removes the file after each test, so that settings written by
// one are not found by the next.
class PosixDriveSettingsTest : public ::testing::Test {
  protected:
    fs::path IniFile() const {
        return fs::path(std::getenv("XDG_CONFIG_HOME")) / "crumbsweep" / "Crumbsweep.ini";
    }
    void WriteIni(const std::string& text) const {
        fs::create_directories(IniFile().parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads the table from it.
        std::ofstream(IniFile(), std::ios::binary) << text;
    }
    ~PosixDriveSettingsTest() override {
        std::error_code ignored;
        // The overload with an error code does not throw for a file-system error, which matters in
        // a destructor; a test that wrote no file is fine too.
        fs::remove(IniFile(), ignored);
    }
};

// The "c" under "[Other]" comes first but must not count. The entries of the drives section are
// accepted with spaces around "=" and with a capital letter, and come out sorted, c before d.
TEST_F(PosixDriveSettingsTest, SettingsSectionWinsOverTheMounts) {
    WriteIni("[Other]\nc=/nowhere\n[drives]\nD = /srv/disk\nc=/\n");
    const platform::DriveTable table = platform::DriveTable::FromSettingsOrMounts();
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(platform::Designation(table.Entries()[0]), "c: [/]");
    EXPECT_EQ(platform::Designation(table.Entries()[1]), "d: [/srv/disk]");
}

// No ini file is written here, so the table depends on the machine's own mounts. Only what holds
// on any of them is checked: c comes first and is the root, and every drive leads to an existing
// folder.
TEST_F(PosixDriveSettingsTest, WithoutTheSectionCIsTheRootOfTheMounts) {
    const platform::DriveTable table = platform::DriveTable::FromSettingsOrMounts();
    ASSERT_FALSE(table.Entries().empty());
    EXPECT_EQ(platform::Designation(table.Entries()[0]), "c: [/]");
    for (const platform::DriveEntry& drive : table.Entries()) {
        EXPECT_TRUE(fs::is_directory(drive.nativeRoot)) << drive.nativeRoot;
    }
}

TEST(PosixDriveReadinessTest, AMissingDriveFolderIsNotReady) {
    testing_support::TempDrive drive;
    drive.AddDrive('e', /*ready=*/false);
    drive.AddDrive('f');
    EXPECT_TRUE(platform::IsReady(*platform::Drives().Find('c')));
    // Find is dereferenced, so a drive that is not ready must still be in the table; a missing
    // folder does not remove its letter.
    EXPECT_FALSE(platform::IsReady(*platform::Drives().Find('e')));
    EXPECT_TRUE(platform::IsReady(*platform::Drives().Find('f')));
    drive.Write("plain.txt", "x");
    // Existing is not enough: this root is a regular file, and a drive needs a folder. The entry
    // is built in place, so IsReady has to work from the entry alone, without g being in a table.
    EXPECT_FALSE(platform::IsReady({'g', drive.Native("plain.txt").string()}));
}

}  // namespace
