// The file cursor of the drive walk: the files of one folder that match its
// patterns. Pointed at the folder a directory cursor stands in, it takes the
// names from that cursor's read, as long as the folder's change time shows
// that nothing changed since (cursor_levels.h).

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/cursors.h"
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/posix/files/system_failure.h"
#include "platform/posix/files/unique_fd.h"
#include "platform/posix/walk/cursor_levels.h"
#include "platform/posix/walk/cursor_listing.h"
#include "platform/posix/walk/cursor_looks.h"
#include "platform/posix/walk/cursor_paths.h"
#include "platform/posix/walk/folder_read.h"
#include "platform/posix/walk/pattern_filter.h"
#include "platform/texts.h"

namespace platform {

namespace {

using posix::FdOf;
using posix::Level;
using posix::Listing;
using posix::MatchingNames;
using posix::OpenFolder;
using posix::PatternFilter;
using posix::ReaderStandingIn;
using posix::Reported;
using posix::StillStands;
using posix::UniqueFd;

}  // namespace

struct FileCursor::State {
    std::string pattern;
    PatternFilter filter;
    std::string path;
    std::vector<std::string> names;
    Listing scratch;

    explicit State(std::string p) : pattern(std::move(p)), filter(pattern) {}

    std::vector<std::string> NamesIn(const std::string& folder) {
        posix::CountCursorCall();
        Level* reader = ReaderStandingIn(folder);
        if (reader != nullptr && StillStands(*reader)) {
            return MatchingNames(*reader->read.listing, filter);
        }
        // A folder the directory cursor stands in is opened through it: the
        // same folder, without resolving its path again.
        UniqueFd fd =
            reader != nullptr && FdOf(reader->read) >= 0
                ? UniqueFd(openat(FdOf(reader->read), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
                : OpenFolder(folder);
        if (!fd.IsOpen()) {
            posix::ThrowSystemFailure(platform_texts::kCannotRead, folder, errno);
        }
        thread_local posix::FolderScan scan;
        scan.ReadAll(fd.Get(), folder, false, 0, scratch);
        return MatchingNames(scratch, filter);
    }
};

FileCursor::FileCursor(std::string pattern) : state_(std::make_unique<State>(std::move(pattern))) {}
FileCursor::~FileCursor() = default;

const std::string& FileCursor::Pattern() const {
    return state_->pattern;
}

void FileCursor::SetPattern(std::string pattern) {
    state_->pattern = std::move(pattern);
    state_->filter = PatternFilter(state_->pattern);
    if (state_->path.empty()) {
        return;
    }
    try {
        state_->names = state_->NamesIn(state_->path);
    } catch (const Failure&) {
        state_->names.clear();  // the folder is gone: nothing to list
    }
}

void FileCursor::SetPath(const std::string& path) {
    const std::string reported = Reported(path);
    state_->names = state_->NamesIn(reported);
    state_->path = reported;
}

const std::string& FileCursor::Path() const {
    return state_->path;
}

std::size_t FileCursor::ListCount() const {
    return state_->names.size();
}

const std::string& FileCursor::List(std::size_t index) const {
    if (index >= state_->names.size()) {
        throw Failure("no file at index " + std::to_string(index));
    }
    return state_->names[index];
}

}  // namespace platform
