#pragma once
// Temporary drives: folders in the temporary directory that the drive table
// maps to letters, so that tests never touch the real drives. The working
// directory is moved into the drive for the fixture's lifetime.

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDrive {
  public:
    // Drive c: becomes a new temporary folder; the working directory becomes
    // its folder "work" (created).
    TempDrive();
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // relative uses "/" ("windows/cookies/a.txt").
    std::filesystem::path Native(std::string_view relative) const;

    void Write(std::string_view relative, std::string_view bytes) const;
    std::string Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    void MakeDir(std::string_view relative) const;

    // Adds drive letter as another temporary folder (ready) or as a folder
    // that does not exist (not ready); returns its native root.
    std::filesystem::path AddDrive(char letter, bool ready = true);
    // Moves the working directory to relative (created).
    void WorkIn(std::string_view relative) const;

  private:
    std::filesystem::path base_;
    std::filesystem::path root_;
    std::filesystem::path previousDirectory_;
    std::string extraDrives_;
};

}  // namespace testing_support
