/*
 * Walks a path folder by folder, holding the current one by descriptor, so that no symbolic link
 * below the starting root is followed on the way. Components of a drive path are matched ignoring
 * case; a native path is taken letter for letter, and a backslash in it may belong to a folder
 * name or separate two. The walk either stops before the last component, returning it as a name
 * beside its open folder, or enters that one too. Failures come back as an errno value or
 * kNotAPath.
 */
#include "platform/posix/path_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/posix/drive_path.h"
#include "platform/posix/system_failure.h"
#include "platform/wildcard.h"

namespace platform::posix {

namespace {

// A folder entered on the way: never a link, and no permission asked of the
// folder itself (its owner may allow passing through but not listing).
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Negative, so it cannot be confused with an errno value.
constexpr int kNotAPath = -1;  // WalkResult::error: no drive of the table, or not absolute

// The current folder of a walk and the native path that reached it.
class Walk {
  public:
    bool Start(const std::string& root) {
        // O_NOFOLLOW is absent here, unlike in kPassFlags: the root itself may be a link.
        folder_ = UniqueFd(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        native_ = root;
        return Opened();
    }

    bool Enter(std::string_view name) {
        return Adopt(UniqueFd(openat(folder_.Get(), std::string(name).c_str(), kPassFlags)), name);
    }

    bool EnterIgnoringCase(const std::string& name) {
        return Enter(NameInFolder(folder_.Get(), name));
    }

    // Tries runs of segments from first, longest first (no name is longer than
    // NAME_MAX, so only that many bytes are ever tried), and enters the first
    // one that is a folder. The index after that run, or nullopt.
    std::optional<std::size_t> EnterLongestRun(const std::vector<std::string_view>& segments,
                                               std::size_t first, std::size_t end) {
        // The segments must be views into one and the same text, because a run is cut straight out
        // of it, with the separators between its segments.
        const char* const begin = segments[first].data();
        std::size_t last = first + 1;
        while (last < end && RunLength(begin, segments[last]) <= NAME_MAX) {
            ++last;
        }
        int error = ENOENT;
        // For "a\b\c" the tries are "a\b\c", then "a\b", then "a". The single segment comes last,
        // and its error is the one reported when nothing opens.
        for (; last > first; --last) {
            const std::string_view run(begin, RunLength(begin, segments[last - 1]));
            UniqueFd next(openat(folder_.Get(), std::string(run).c_str(), kPassFlags));
            if (next.IsOpen()) {
                Adopt(std::move(next), run);
                return last;
            }
            if (last == first + 1 || errno != ENOENT) {
                error = errno;
            }
        }
        // Closing the old folder may change errno, so the error is put back afterwards for the
        // caller to read.
        folder_ = UniqueFd();
        errno = error;
        return std::nullopt;
    }

    std::string NameIgnoringCase(const std::string& name) const {
        return NameInFolder(folder_.Get(), name);
    }

    WalkedPath Finish(std::string name) {
        if (!name.empty()) {
            // Must come before the return, which moves both strings out. The Walk has no folder
            // left after this, so it can be finished only once.
            AppendToNative(name);
        }
        return WalkedPath{std::move(folder_), std::move(name), std::move(native_)};
    }

  private:
    static std::size_t RunLength(const char* begin, std::string_view lastSegment) {
        // For "ab\cd", counted from "a" to the end of segment "cd", this is 5.
        return static_cast<std::size_t>(lastSegment.data() + lastSegment.size() - begin);
    }

    bool Adopt(UniqueFd next, std::string_view name) {
        // The assignment closes the previous folder and could overwrite the error of the openat
        // that produced next. When next is not open the walk has lost its folder and cannot go on.
        const int error = errno;
        folder_ = std::move(next);
        AppendToNative(name);
        errno = error;
        return Opened();
    }

    bool Opened() const { return folder_.IsOpen(); }

    void AppendToNative(std::string_view name) {
        // The root "/" already ends in a separator: "home" gives "/home", and "x" after it
        // "/home/x".
        if (native_.empty() || native_.back() != '/') {
            native_ += '/';
        }
        native_ += name;
    }

    UniqueFd folder_;
    std::string native_;
};

WalkResult Failed(int error) {
    return WalkResult{std::nullopt, error};
}

WalkResult Walked(Walk& walk, std::string name) {
    return WalkResult{walk.Finish(std::move(name)), 0};
}

std::vector<std::string_view> PartsOf(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Empty parts are dropped, so "//a/b/" gives "a" and "b". The parts are views and must not
        // outlive text.
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

WalkResult WalkDrivePath(const SplitPath& split, bool lastIsFolder) {
    Walk walk;
    if (!walk.Start(split.base)) {
        return Failed(errno);
    }
    const std::vector<std::string>& components = split.components;
    // Of three components two are entered and the third becomes the name. The test for none keeps
    // size() - 1 from wrapping around when the path is a bare root.
    const std::size_t folders =
        lastIsFolder || components.empty() ? components.size() : components.size() - 1;
    for (std::size_t i = 0; i < folders; ++i) {
        if (!walk.EnterIgnoringCase(components[i])) {
            return Failed(errno);
        }
    }
    if (folders == components.size()) {
        return Walked(walk, "");
    }
    // The last component is not opened and need not exist; a name without a match is returned as
    // given, ready for a new file.
    return Walked(walk, walk.NameIgnoringCase(components.back()));
}

WalkResult WalkNativePath(std::string_view path, bool lastIsFolder) {
    Walk walk;
    if (!walk.Start("/")) {
        return Failed(errno);
    }
    // The "/"-separated pieces, each as its "\"-separated segments.
    std::vector<std::vector<std::string_view>> pieces;
    for (std::string_view piece : PartsOf(path, "/")) {
        // A piece made only of backslashes is left out, so each kept piece has at least one
        // segment and the indexing and size() - 1 below hold.
        if (std::vector<std::string_view> segments = PartsOf(piece, "\\"); !segments.empty()) {
            pieces.push_back(std::move(segments));
        }
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const std::vector<std::string_view>& segments = pieces[p];
        const bool holdsLast = !lastIsFolder && p + 1 == pieces.size();
        // In a last piece "x\y", "x" is entered as a folder and "y" is the name. In an earlier
        // piece "a\b", a folder named "a\b" is tried before "b" inside "a".
        const std::size_t end = holdsLast ? segments.size() - 1 : segments.size();
        for (std::size_t i = 0; i < end;) {
            const std::optional<std::size_t> next = walk.EnterLongestRun(segments, i, end);
            if (!next) {
                return Failed(errno);
            }
            i = *next;
        }
        if (holdsLast) {
            return Walked(walk, std::string(segments.back()));
        }
    }
    return Walked(walk, "");
}

WalkResult WalkPath(std::string_view path, bool lastIsFolder) {
    const std::optional<SplitPath> split = SplitDriveOrNativePath(Drives(), path);
    if (!split) {
        return Failed(kNotAPath);
    }
    return split->native ? WalkNativePath(path, lastIsFolder) : WalkDrivePath(*split, lastIsFolder);
}

}  // namespace

std::string NameInFolder(int folder, const std::string& name) {
    struct stat status {};
    // Only ENOENT leads to a search ignoring case. Any other error keeps the name, so that the
    // caller's own use of it meets that error.
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        return name;
    }
    // The walk's descriptors are opened with O_PATH and cannot be listed, so the same folder is
    // opened again for reading.
    UniqueFd readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.IsOpen() ? fdopendir(readable.Get()) : nullptr;
    if (listing == nullptr) {
        return name;
    }
    // The listing owns the descriptor from here and closedir closes it; keeping it in readable
    // would close it twice.
    readable.Release();
    std::optional<std::string> best;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        if (EqualsIgnoringCase(entryName, name) && (!best || LessIgnoringCase(entryName, *best))) {
            best = std::string(entryName);
        }
    }
    closedir(listing);
    return best.value_or(name);
}

WalkResult WalkToLastComponent(std::string_view path) {
    return WalkPath(path, false);
}

UniqueFd OpenFolderByWalking(std::string_view path) {
    WalkResult result = WalkPath(path, true);
    if (!result.walked) {
        // Callers look at errno, where kNotAPath would mean nothing, so such a path is reported as
        // not found.
        errno = result.error == kNotAPath ? ENOENT : result.error;
        return UniqueFd();
    }
    return UniqueFd(openat(result.walked->folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

WalkedPath WalkOrThrow(const std::string& path, const std::string& action) {
    WalkResult result = WalkToLastComponent(path);
    if (result.walked) {
        return std::move(*result.walked);
    }
    if (result.error == kNotAPath) {
        throw Failure("no such drive or not a full path: " + path);
    }
    ThrowSystemFailure(action, path, result.error);
}

}  // namespace platform::posix
