#pragma once
// The directory cursor and the file cursor of the drive walk, in drive paths.
//
// Paths as reported: a drive's root is "c:\", any other directory its full
// path without a trailing "\" ("c:\windows"). Listings are in ASCII-case-
// insensitive order. Symbolic links are never followed, and nothing on another
// file system than the drive's own root is listed as a subdirectory.
//
// Outside a WalkSession the cursors hold no descriptor once a call returns, so
// a drive the search panel merely shows can be unmounted.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class WalkSession;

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
    friend class WalkSession;
    friend struct DirectoryCursorProbe;  // testing_hooks.h
    struct State;
    std::unique_ptr<State> state_;
};

// A drive walk in progress on a directory cursor, from the next folder the
// cursor is made to stand in by its path (the walk's root) down to levels
// below it. While it lasts:
// - the cursor keeps open the folders it came down through, so that each
//   folder is entered relative to its parent;
// - worker threads read ahead the folders a depth-first walk through the
//   listings will enter next, within a bounded window. The cursor takes such
//   a read only when it provably still stands (the folder and its parent
//   unchanged since, by their change times); otherwise it reads the folder
//   itself, as it does when a read is not ready. Listings, and so everything
//   a walk finds, are those of a walk without read-ahead;
// - a long read on the window thread (a wide folder, read or waited for)
//   yields every few milliseconds (events.h), before the cursor changes
//   anything it reports: a handler run there finds it where it stood, and
//   cannot make it stand elsewhere meanwhile (SetPath throws Failure).
// The number of workers is the setting ReadAheadThreads of section [Walk]
// (application Crumbsweep; 0 turns read-ahead off, 8 when missing). When the
// session ends the workers stop at once, and the cursor lets go of every
// descriptor (it stays where it stands).
class WalkSession {
  public:
    WalkSession(DirectoryCursor& cursor, int levels);
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

  private:
    DirectoryCursor& cursor_;
    bool active_ = false;
};

// The workers used when the settings name none.
constexpr int kDefaultReadAheadThreads = 8;
// ReadAheadThreads as set: a whole number from 0 to 64; anything else gives the default.
int ReadAheadThreads();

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
