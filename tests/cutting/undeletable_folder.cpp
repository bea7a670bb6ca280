/*
 * Blocks deletion in one folder for the lifetime of an object. The constructor picks its method by
 * the effective user id and leaves the outcome in ready_ and why_, so a test must ask Ready()
 * before it relies on the block. The destructor undoes the change of user first and the closed
 * folder second.
 */
#include "undeletable_folder.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cutting_tests {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool HandOver(const fs::path& path, uid_t user, gid_t group) {
    // lchown changes a symbolic link itself, not the file it points to, which may lie outside the
    // tree.
    return lchown(path.c_str(), user, group) == 0;
}

bool HandTreeTo(const fs::path& tree, uid_t user, gid_t group) {
    bool all = HandOver(tree, user, group);
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(tree, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // HandOver stands left of && so that it still runs after an earlier failure.
        all = HandOver(it->path(), user, group) && all;
    }
    return all;
}

}  // namespace

UndeletableFolder::UndeletableFolder(const fs::path& tree, const fs::path& folder)
    : folder_(folder) {
    std::error_code error;
    if (geteuid() != 0) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec, error);
        ready_ = !error;
        why_ = error ? "cannot make the folder read-only: " + error.message() : "";
        return;
    }
    // The folder lies inside the tree, so it must be taken back after the tree is handed over.
    if (!HandTreeTo(tree, kNobody, kNogroup) || !HandOver(folder_, 0, 0)) {
        why_ = std::string("running as root, and cannot hand the tree to nobody: ") +
               std::strerror(errno);
        return;
    }
    fs::permissions(folder_,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    if (error || seteuid(kNobody) != 0) {
        why_ = std::string("running as root, and cannot act as nobody: ") + std::strerror(errno);
        return;
    }
    actingAsNobody_ = true;
    ready_ = true;
}

UndeletableFolder::~UndeletableFolder() {
    if (actingAsNobody_) {
        if (seteuid(0) != 0) {
            std::abort();  // every later test would run with the wrong user
        }
    }
    // Runs as root again by now; the owner needs write permission back before the folder's files
    // can be removed.
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
}

}  // namespace cutting_tests
