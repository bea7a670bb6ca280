#include "platform/posix/files/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/drive_path.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/walk/folder_entries.h"
#include "platform/wildcard.h"

namespace platform::posix {

namespace {

// A folder entered on the way: never a link, and no permission asked of the
// folder itself (its owner may allow passing through but not listing).
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

constexpr int kNotAPath = -1;  // WalkResult::error: no drive of the table, or not absolute

// The current folder of a walk and the native path that reached it.
class Walk {
  public:
    bool Start(const std::string& root) {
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

    // Enters the longest name that region, from start, gives before one of its
    // "\" (or its end) and that is a folder; only names up to NAME_MAX are
    // tried, so that many bytes at most are looked at. Where region goes on
    // after it, or nullopt.
    std::optional<std::size_t> EnterLongestName(std::string_view region, std::size_t start) {
        int error = ENAMETOOLONG;  // until a name short enough is tried
        for (std::size_t end = std::min(region.size(), start + NAME_MAX); end > start; --end) {
            if (end < region.size() && region[end] != '\\') {
                continue;
            }
            const std::string_view name = region.substr(start, end - start);
            UniqueFd next(openat(folder_.Get(), std::string(name).c_str(), kPassFlags));
            if (next.IsOpen()) {
                Adopt(std::move(next), name);
                return std::min(end + 1, region.size());
            }
            if (error == ENAMETOOLONG || errno != ENOENT) {
                error = errno;
            }
        }
        errno = error;
        return std::nullopt;
    }

    // Enters every folder that region names, "\" between them. A name may
    // begin or end with "\" (the longest name that is a folder wins); where
    // none does, a run of "\" is one separator.
    bool EnterFolders(std::string_view region) {
        std::size_t at = 0;
        while (at < region.size()) {
            if (const std::optional<std::size_t> next = EnterLongestName(region, at)) {
                at = *next;
                continue;
            }
            if (region[at] != '\\') {
                const int error = errno;
                folder_ = UniqueFd();
                errno = error;
                return false;
            }
            at = region.find_first_not_of('\\', at);
        }
        return true;
    }

    // Whether folder holds an entry (of any kind) named exactly name.
    bool HoldsAsWritten(std::string_view name) const {
        struct stat status {};
        return fstatat(folder_.Get(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // A second walk at the same place, to look further without moving this one.
    std::optional<Walk> Copy() const {
        Walk copy;
        copy.folder_ = UniqueFd(fcntl(folder_.Get(), F_DUPFD_CLOEXEC, 0));
        copy.native_ = native_;
        return copy.Opened() ? std::optional<Walk>(std::move(copy)) : std::nullopt;
    }

    std::string NameIgnoringCase(const std::string& name) const {
        return NameInFolder(folder_.Get(), name);
    }

    WalkedPath Finish(std::string name) {
        if (!name.empty()) {
            AppendToNative(name);
        }
        return WalkedPath{std::move(folder_), std::move(name), std::move(native_)};
    }

  private:
    bool Adopt(UniqueFd next, std::string_view name) {
        const int error = errno;
        folder_ = std::move(next);
        AppendToNative(name);
        errno = error;
        return Opened();
    }

    bool Opened() const { return folder_.IsOpen(); }

    void AppendToNative(std::string_view name) {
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
    return Walked(walk, walk.NameIgnoringCase(components.back()));
}

// The last "/"-separated piece: taken whole when it exists as written, else
// its last component is the text after its last "\" (ignoring any at its end)
// and the folders before it are entered.
WalkResult WalkToLastPiece(Walk& walk, std::string_view piece) {
    if (walk.HoldsAsWritten(piece)) {
        return Walked(walk, std::string(piece));
    }
    std::string_view folders = piece.substr(0, piece.find_last_not_of('\\') + 1);
    const std::size_t separator = folders.find_last_of('\\');
    const std::string_view last =
        separator == std::string_view::npos ? folders : folders.substr(separator + 1);
    folders =
        separator == std::string_view::npos ? std::string_view() : folders.substr(0, separator);
    if (!walk.EnterFolders(folders)) {
        return Failed(errno);
    }
    return Walked(walk, std::string(last));
}

bool OnlyBackslashes(std::string_view piece) {
    return piece.find_first_not_of('\\') == std::string_view::npos;
}

// Whether the pieces after the one at p are "\" alone: then they are folder
// names only if the first of them exists in that piece's folder, else the
// piece at p holds the last component.
bool OnlyBackslashesFollow(const std::vector<std::string_view>& pieces, std::size_t p) {
    return std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(p) + 1, pieces.end(),
                       OnlyBackslashes);
}

WalkResult WalkNativePath(std::string_view path, bool lastIsFolder) {
    Walk walk;
    if (!walk.Start("/")) {
        return Failed(errno);
    }
    // The "/"-separated pieces. One of "\" alone is a name where such a folder
    // (or, last, such an entry) exists, and names nothing elsewhere.
    const std::vector<std::string_view> pieces = PartsOf(path, "/");
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (!lastIsFolder && p + 1 == pieces.size()) {
            return WalkToLastPiece(walk, pieces[p]);
        }
        if (!lastIsFolder && !OnlyBackslashes(pieces[p]) && OnlyBackslashesFollow(pieces, p)) {
            std::optional<Walk> further = walk.Copy();
            if (!further || !further->EnterFolders(pieces[p]) ||
                !further->HoldsAsWritten(pieces[p + 1])) {
                return WalkToLastPiece(walk, pieces[p]);
            }
            walk = std::move(*further);
            continue;
        }
        if (!walk.EnterFolders(pieces[p])) {
            return Failed(errno);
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
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        return name;
    }
    std::optional<std::string> best;
    VisitEntries(folder, [&](std::string_view entryName, const dirent&) {
        if (EqualsIgnoringCase(entryName, name) && (!best || LessIgnoringCase(entryName, *best))) {
            best = std::string(entryName);
        }
    });
    return best.value_or(name);
}

WalkResult WalkToLastComponent(std::string_view path) {
    return WalkPath(path, false);
}

UniqueFd OpenFolderByWalking(std::string_view path) {
    WalkResult result = WalkPath(path, true);
    if (!result.walked) {
        errno = result.error == kNotAPath ? ENOENT : result.error;
        return UniqueFd();
    }
    return UniqueFd(openat(result.walked->folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

WalkedPath WalkOrThrow(const std::string& path, platform_texts::Text failure) {
    WalkResult result = WalkToLastComponent(path);
    if (result.walked) {
        return std::move(*result.walked);
    }
    if (result.error == kNotAPath) {
        throw Failure(Shown(platform_texts::kNoSuchDrive, {path}));
    }
    ThrowSystemFailure(failure, path, result.error);
}

}  // namespace platform::posix
