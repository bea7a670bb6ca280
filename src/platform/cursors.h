#pragma once
// The directory cursor and the file cursor of the drive walk, in drive paths.
//
// Paths as reported: a drive's root is "c:\", any other directory its full
// path without a trailing "\" ("c:\windows"). Listings are in ASCII-case-
// insensitive order. Symbolic links are never followed, and nothing on another
// file system than the drive's own root is listed as a subdirectory.

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class DirectoryCursor {
  public:
    DirectoryCursor();
    ~DirectoryCursor();
    DirectoryCursor(const DirectoryCursor&) = delete;
    DirectoryCursor& operator=(const DirectoryCursor&) = delete;

    // Stands in path (drive form), or goes up to the parent for "..".
    // Throws Failure when the directory cannot be entered; the cursor then
    // stays where it was.
    void SetPath(const std::string& path);
    const std::string& Path() const;

    // The subdirectories of the current directory (hidden ones included),
    // read when the cursor entered it.
    std::size_t ListCount() const;
    // Full path of the subdirectory at index.
    std::string List(std::size_t index) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

class FileCursor {
  public:
    explicit FileCursor(std::string pattern);
    ~FileCursor();
    FileCursor(const FileCursor&) = delete;
    FileCursor& operator=(const FileCursor&) = delete;

    // A ";"-separated list of "*" patterns (wildcard.h).
    const std::string& Pattern() const;
    void SetPattern(std::string pattern);

    // Points the cursor at a directory. Throws Failure when it cannot be read.
    void SetPath(const std::string& path);
    const std::string& Path() const;

    // Names (without directory) of the ordinary, non-hidden files there that
    // match the pattern.
    std::size_t ListCount() const;
    const std::string& List(std::size_t index) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
