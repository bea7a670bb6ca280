#pragma once
// A folder whose files the test process can read but not delete.
//
// For an ordinary user the folder is made read-only. Root ignores permission
// bits, so a root run instead lets the process act as the unprivileged user
// "nobody" while the object lives: the whole temporary tree is handed to that
// user, except the folder, which stays root's and closed to writing.

#include <filesystem>
#include <string>

namespace cutting_tests {

class UndeletableFolder {
  public:
    // tree: the temporary tree every file of the test lies in; folder: inside it.
    UndeletableFolder(const std::filesystem::path& tree, const std::filesystem::path& folder);
    ~UndeletableFolder();
    UndeletableFolder(const UndeletableFolder&) = delete;
    UndeletableFolder& operator=(const UndeletableFolder&) = delete;

    // False when the folder could not be made so; Why() says what stopped it.
    bool Ready() const { return ready_; }
    const std::string& Why() const { return why_; }

  private:
    std::filesystem::path folder_;
    bool actingAsNobody_ = false;
    bool ready_ = false;
    std::string why_;
};

}  // namespace cutting_tests
