/*
 * Builds a throwaway folder tree and passes a drive table pointing into it to the platform layer.
 * Each letter is a subfolder of one base folder, with c always present and extra letters added
 * later. File helpers resolve their paths against c, whose folder "work" starts as the process's
 * working directory. The destructor restores the previous directory before deleting the tree.
 */
#include "support/temp_drive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/drives.h"
#include "platform/testing_hooks.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

fs::path MakeUniqueFolder() {
    std::string pattern = (fs::temp_directory_path() / "crumbsweep-drive-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return fs::path(buffer.data());
}

// With extra "de" the table holds c, then d at base/d and e at base/e.
std::vector<platform::DriveEntry> DrivesOf(const fs::path& c, const fs::path& base,
                                           const std::string& extra) {
    std::vector<platform::DriveEntry> entries{{'c', c.string()}};
    for (char letter : extra) {
        entries.push_back({letter, (base / std::string(1, letter)).string()});
    }
    return entries;
}

}  // namespace

TempDrive::TempDrive() : base_(MakeUniqueFolder()), root_(base_ / "c") {
    fs::create_directories(root_ / "work");
    // Must be read before the move below, or the destructor would return to the folder it deletes.
    previousDirectory_ = fs::current_path();
    fs::current_path(root_ / "work");
    platform::SetDrives(platform::DriveTable(DrivesOf(root_, base_, extraDrives_)));
}

TempDrive::~TempDrive() {
    std::error_code ignored;
    fs::current_path(previousDirectory_, ignored);
    // Give back write permission everywhere, so that read-only fixtures go too.
    for (auto it = fs::recursive_directory_iterator(base_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Changing permissions follows links, so a link could otherwise alter a target outside the
        // tree.
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(base_, ignored);
}

fs::path TempDrive::Native(std::string_view relative) const {
    return root_ / fs::path(relative);
}

void TempDrive::Write(std::string_view relative, std::string_view bytes) const {
    const fs::path path = Native(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        ADD_FAILURE() << "cannot write fixture " << path;
    }
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string TempDrive::Read(std::string_view relative) const {
    std::ifstream in(Native(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDrive::Exists(std::string_view relative) const {
    std::error_code ignored;
    // The link itself is examined, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(Native(relative), ignored));
}

void TempDrive::MakeDir(std::string_view relative) const {
    fs::create_directories(Native(relative));
}

fs::path TempDrive::AddDrive(char letter, bool ready) {
    extraDrives_ += letter;
    const fs::path root = base_ / std::string(1, letter);
    if (ready) {
        fs::create_directories(root);
    }
    // The table is rebuilt from all letters so far, keeping the earlier drives.
    platform::SetDrives(platform::DriveTable(DrivesOf(root_, base_, extraDrives_)));
    return root;
}

void TempDrive::WorkIn(std::string_view relative) const {
    fs::create_directories(Native(relative));
    fs::current_path(Native(relative));
}

}  // namespace testing_support
