// Drive paths to native paths: a drive path names its drive's root or a file
// below it, through plain components only ("." and ".." never reach the native
// path, so no drive path leaves its drive). The drive form of a native path
// names it again. A path that holds a NUL byte translates to nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_environment.h"
#include "platform/drives.h"

namespace {

// The roots overlap on purpose of the checks: e lies inside d, and both lie inside c, whose root
// is "/". A native path can therefore have several drive forms, which is why the checks compare
// native paths and never drive letters.
const platform::DriveTable& Table() {
    static const platform::DriveTable table({{'c', "/"}, {'d', "/srv/disk"}, {'e', "/srv/disk/e"}});
    return table;
}

// The letter must be in the table and be followed by nothing or by a separator: "c:" and "c:/a"
// pass, "c:a" does not. The size test comes before path[2] is read.
bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && Table().Find(path[0]) != nullptr &&
           (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

// Needs a native path that already begins with root. For root "/srv/disk", "/srv/disk/a/b" gives
// "a" and "b", while "/srv/diskette" fails because no separator follows the root. A doubled slash
// yields an empty component; a single trailing slash yields none.
std::vector<std::string_view> ComponentsBelow(std::string_view root, std::string_view native) {
    std::vector<std::string_view> components;
    std::string_view rest = native.substr(root == "/" ? 1 : root.size());
    if (root != "/" && !rest.empty()) {
        fuzzing::Require(rest.front() == '/', "the root is followed by a separator");
        rest.remove_prefix(1);
    }
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        components.push_back(rest.substr(0, slash));
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    return components;
}

void RequireBelowRoot(std::string_view root, std::string_view native) {
    // Checked first because ComponentsBelow cuts off the root by its length alone.
    fuzzing::Require(native.substr(0, root.size()) == root, "the native path begins at its root");
    for (std::string_view component : ComponentsBelow(root, native)) {
        fuzzing::Require(!component.empty() && component != "." && component != "..",
                         "below the root, plain components only");
        fuzzing::Require(component.find('\\') == std::string_view::npos,
                         "a separator of the drive path separates");
    }
}

// An empty result of ToNativePath equals no string, so a drive form that does not translate fails
// here as well.
void RequireDriveFormNamesIt(const std::string& native) {
    const std::string drivePath = platform::ToDrivePath(Table(), native);
    fuzzing::Require(platform::ToNativePath(Table(), drivePath) == native,
                     "the drive form of a native path names it again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path = fuzzing::AsText(data, size);
    const std::optional<std::string> native = platform::ToNativePath(Table(), path);
    // Handled before the other cases, since a path such as "c:" followed by a separator and a NUL
    // would otherwise be required to translate.
    if (path.find('\0') != std::string_view::npos) {
        fuzzing::Require(!native, "a path holding a NUL byte names no file");
        return 0;
    }
    if (IsDrivePath(path)) {
        fuzzing::Require(native.has_value(), "a drive path of the table translates");
        RequireBelowRoot(Table().Find(path[0])->nativeRoot, *native);
        RequireDriveFormNamesIt(*native);
        return 0;
    }
    fuzzing::Require(native.has_value() == (!path.empty() && path.front() == '/'),
                     "only drive paths of the table and native paths translate");
    if (native) {
        RequireDriveFormNamesIt(*native);
    }
    return 0;
}
