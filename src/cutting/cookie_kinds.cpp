/*
 * Sorts a stored path into one row of a fixed table, then answers questions about the file through
 * that row's function pointers. A caller takes the row from KindOfStoredPath, which looks at the
 * name alone, and passes it to IsConfirmedAs and IsHeldAs, which can look at the file itself. The
 * drive walk's pattern and database names are gathered from the same rows, so walk and pass cannot
 * drift apart.
 */
#include "cutting/cookie_kinds.h"

#include <array>

#include "platform/running_browser.h"
#include "platform/wildcard.h"

namespace {

constexpr std::string_view kDatabaseNames[] = {"cookies.sqlite", "Cookies"};
constexpr std::string_view kDatabaseCompanions[] = {"-wal", "-journal", "-shm"};

std::string_view LastName(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    // A path ending in a separator gives an empty name, which matches no database name.
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool HasDatabaseName(std::string_view storedPath) {
    for (const std::string_view name : kDatabaseNames) {
        if (platform::EqualsIgnoringCase(LastName(storedPath), name)) {
            return true;
        }
    }
    return false;
}

// The path's last three letters, dot or none: "c:\notes\mytxt" is a jar too.
bool EndsInTxt(std::string_view storedPath) {
    // The size test must come first: for "ab", size() - 3 would wrap round and substr would throw.
    return storedPath.size() >= 3 &&
           platform::EqualsIgnoringCase(storedPath.substr(storedPath.size() - 3), "txt");
}

bool AnyName(std::string_view) {
    return true;
}

bool DatabaseInUse(const std::string& path, std::span<const std::string_view> companions) {
    return platform::HeldByRunningBrowser(path, companions);
}

// In the order a stored path is matched against them: the last claims what
// no other does.
const std::array<CookieKind, 3> kKinds = {{
    {"browser database", "", kDatabaseNames, HasDatabaseName, kCookieTables, ReadBrowserDatabase,
     kDatabaseCompanions, DatabaseInUse, DecideForDatabase, RewriteDatabase},
    {"cookie jar",
     "Cookies.txt",
     {},
     EndsInTxt,
     {},
     ReadCookieJar,
     {},
     nullptr,
     DecideForJar,
     RewriteJar},
    {"record file",
     "EMCOOK*.DAT",
     {},
     AnyName,
     {},
     ReadRecordFile,
     {},
     nullptr,
     DecideForRecordFile,
     nullptr},
}};

}  // namespace

const CookieKind& KindOfStoredPath(const std::string& path) {
    for (const CookieKind& kind : kKinds) {
        // The first claim wins: "c:\x\Cookies.txt" fails the whole-name database test and falls to
        // the jar row.
        if (kind.claims(path)) {
            return kind;
        }
    }
    return kKinds.back();
}

bool IsConfirmedAs(const CookieKind& kind, const std::string& path) {
    return kind.tables.empty() || platform::IsDatabaseWithTable(path, kind.tables);
}

bool IsHeldAs(const CookieKind& kind, const std::string& path) {
    // The null test guards the call, as the jar and record rows have no inUse.
    return kind.inUse != nullptr && kind.inUse(path, kind.companions);
}

std::string WalkPattern() {
    std::string pattern;
    for (const CookieKind& kind : kKinds) {
        if (!kind.walkPattern.empty()) {
            // The separator depends on the text so far, not the row index, so the skipped database
            // row leaves no leading ";".
            pattern += (pattern.empty() ? "" : ";") + std::string(kind.walkPattern);
        }
    }
    return pattern;
}

platform::WalkedDatabaseNames WalkedDatabases() {
    platform::WalkedDatabaseNames walked;
    for (const CookieKind& kind : kKinds) {
        for (const std::string_view name : kind.confirmedNames) {
            walked.names.emplace_back(name);
        }
        walked.tables.insert(walked.tables.end(), kind.tables.begin(), kind.tables.end());
    }
    return walked;
}
