#pragma once
// Text files, the folder listing and file deletion, in drive paths.
//
// Every path given here is a drive path (drives.h). A component that does not
// exist as written is matched ignoring ASCII letter case. Only regular files
// are ordinary files: a FIFO, a device or a socket is never opened for reading.
// No symbolic link is followed on the way to a file: a path that passes
// through one above its last component names no file. A link as the last
// component is read through (its target's content is read) and is itself
// what is deleted. A path holding a NUL byte names no file.
// Every failure is a platform::Failure.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The process's working directory: drive form when it lies inside a drive of
// the table ("c:\home\ann"), else native; native too when a folder's name in
// it holds "\", which the drive form would take as a separator. No trailing
// separator except at a root.
std::string WorkingDirectory();

// folder (a drive path, or a native path such as WorkingDirectory gives)
// followed by the separator after which a file name names that file inside
// it, whatever the folder's names hold: "\" after a drive path, "/" after a
// native one; nothing when folder already ends in it.
std::string WithTrailingSeparator(std::string folder);

// Where a line of a text file ends.
enum class LineEnds {
    // At CR or at CR LF; a lone LF is an ordinary character of the line.
    // The program's own text files and the record-form cookie files.
    CarriageReturn,
    // At CR, at CR LF or at a lone LF: cookie jars as today's tools write them.
    AnyBreak,
};

// The longest line that ReadLine gives whole: far above any line of a cookie
// jar or a store file, small enough that no file can exhaust memory.
inline constexpr std::size_t kLineLimit = 1024 * 1024;

// Reads a text file line by line, bytes as they stand. A line ends as `ends`
// says (CR LF is always one end, consumed together); the last line may end at
// the end of the file. Reads in blocks: memory is bounded by the line limit,
// not by the file.
class TextFileReader {
  public:
    // Throws Failure: no such file, not an ordinary file, a path holding "*"
    // or "?", no permission.
    explicit TextFileReader(const std::string& path, LineEnds ends = LineEnds::CarriageReturn);
    ~TextFileReader();  // closes
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // True once no character is left. Reads at most one block to know, so
    // !AtEnd() on a fresh reader tells cheaply that a first line exists.
    bool AtEnd();
    // The next line. A line longer than kLineLimit gives its first kLineLimit
    // bytes and the rest of it is passed over; LastLineCut() then tells.
    // Throws Failure when no character is left (an empty file has no first line).
    std::string ReadLine();
    // At most maxLength bytes of the next line. When the line is longer, the
    // rest of it is left unread (the next call goes on with it) and
    // LastLineCut() tells. Throws Failure when no character is left.
    std::string ReadLineUpTo(std::size_t maxLength);
    // Whether the last line read was longer than what was given of it.
    bool LastLineCut() const;
    // The bytes that ended the last line read: "\r\n", "\r" or "\n"; empty
    // when it ended at the end of the file or was cut.
    const std::string& LastLineEnd() const;
    // At most maxLength bytes of the next line; a longer line is a Failure,
    // thrown having read no more than maxLength bytes and one block.
    std::string ReadLine(std::size_t maxLength);
    void Close();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// How TextFileWriter treats its target.
struct WriteOptions {
    // True: a symbolic link at the path is written through (the file it
    // points to is replaced). False: the path itself must be a regular file
    // or nothing; a link there is not replaced (Failure).
    bool throughLink = true;
};

// Writes a text file whole: lines go to a new file beside the target, which
// replaces the target when Close() succeeds. Destroyed without Close(), or
// after a failure, the target keeps its old content. Before writing, what
// interrupted saves of the target left beside it is removed (as
// RemoveInterruptedSaves does). A target that did not exist is created
// readable and writable by its owner alone (0600), whatever the umask; an
// existing one keeps its permissions. A read-only target, or one that is not
// a regular file, is not replaced (Failure).
class TextFileWriter {
  public:
    // Throws Failure when the new file cannot be created (e.g. read-only folder).
    explicit TextFileWriter(const std::string& path, WriteOptions options = {});
    ~TextFileWriter();  // discards the new file unless Close() succeeded
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Writes line followed by CR LF. Throws Failure.
    void WriteLine(const std::string& line);
    // Writes bytes exactly as given. Throws Failure.
    void Write(std::string_view bytes);
    // Flushes, syncs and moves the new file over the target. Throws Failure.
    void Close();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The folder listing: the name of the first ordinary file (not a folder, not
// hidden) in the folder of pattern whose name matches the last component
// ("c:\windows\cookies\*.txt"; a pattern ending in "\" matches any name).
// Names are taken in ASCII-case-insensitive order; a name holding "\" (which
// no drive path can spell) is never listed. Every call is a new listing.
// nullopt when nothing matches or the folder does not exist.
std::optional<std::string> FirstMatchingFile(const std::string& pattern);

// Every name FirstMatchingFile would give, in its order: the names a run of
// FirstMatchingFile calls would yield if each named file were deleted in turn.
std::vector<std::string> MatchingFiles(const std::string& pattern);

// True when anything (a file of any kind, a folder, a link) stands at path.
// Never throws.
bool PathExists(const std::string& path);

// Where what stands at path is, as the system names it: the native path with
// every folder and the last name as they stand on disk, however path spells
// them (letter case, "." and "..", doubled "\", the drive). Two paths that
// reach one entry of one folder give the same text; names that differ only in
// letter case and both exist stay apart. nullopt when nothing stands there.
// Never throws.
std::optional<std::string> WhereFileStands(const std::string& path);

// What a file that is to be rewritten in place must not be: a symbolic link,
// a file with other names, another user's file.
struct FileStanding {
    bool link = false;     // the last component is itself a symbolic link
    bool regular = false;  // a regular file itself (not through a link)
    std::uint64_t hardLinks = 0;
    bool ownedByUser = false;  // owned by the user running the program
};

// How what stands at path stands, the last component not followed; nullopt
// when nothing stands there. Never throws.
std::optional<FileStanding> StandingOf(const std::string& path);

// How path is named to people and tools outside the program (the command
// line, standard error): the native path at which the file stands
// (WhereFileStands), "/" between components. For a path at which nothing
// stands, its folders as they stand on disk as far as they exist, the rest as
// written (a stored wildcard: its folder so named, then the pattern as
// stored); a path that names no drive of the table, as written. Never throws.
std::string NativeNameOf(const std::string& path);

// Removes what keeps the file's owner from deleting it. On this system that is
// nothing a file's own mode holds, so no permission is changed (a hard-linked
// file's other names keep theirs). Throws Failure when the file is missing.
void ClearAttributes(const std::string& path);

// Deletes one file. Throws Failure when it cannot be deleted.
void DeleteFile(const std::string& path);

// Removes the new files that saves of path by processes of this program that
// no longer run left beside it (the process ended in the middle of a save).
// Nothing else is touched; never fails.
void RemoveInterruptedSaves(const std::string& path);

}  // namespace platform
