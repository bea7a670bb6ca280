#pragma once
// The kinds of cookie file, declared in one place. Each kind says how its
// files are named, how a file with such a name is confirmed to be one, how it
// is read for its sites, which companion files go with it, and how to tell
// that a running program holds it. The drive walk, the cut pass and --list
// all take the kinds from here: a further kind is one more entry.
//
// - Cookie jars: "Cookies.txt" to the walk; a stored path ending in "txt" to
//   the pass (one cookie per line, tab-separated fields).
// - Record files: "EMCOOK*.DAT" to the walk; any other stored path that no
//   other kind claims ("domain=" records).
// - Browser databases: files named "cookies.sqlite" (Firefox) or "Cookies"
//   (the Chromium family, Electron and QtWebEngine programs), in any letter
//   case, confirmed by their SQLite schema and owned by this user, with their
//   "-wal", "-journal" and "-shm" companions.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cutting/kept_cookies.h"
#include "platform/database.h"

// Called with each site a reader takes out of a cookie file, in the file's order.
using SiteVisit = std::function<void(const std::string& site)>;

// What reading one cookie file gave: whether it gave the readers anything to
// decode (ReadAndDisplayData's result), and whether some of it went beyond the
// reading limits.
struct CookieReading {
    bool handedOver = false;
    bool inPart = false;
};

struct CookieKind {
    std::string_view name;
    // The walk's pattern for this kind (wildcard.h), when the walk tells its
    // files by name alone; empty for a kind the walk confirms.
    std::string_view walkPattern;
    // The names the walk lists once confirmed (ignoring letter case).
    std::span<const std::string_view> confirmedNames;
    // Whether a stored path is of this kind, by its name.
    bool (*claims)(std::string_view storedPath);
    // What confirms a file of this kind; empty when its name is enough.
    std::span<const platform::TableColumn> tables;
    // Reads the file's sites, handing each to visit. Throws Failure.
    CookieReading (*read)(const std::string& path, const SiteVisit& visit);
    // Suffixes of the files that belong with it, cut before it.
    std::span<const std::string_view> companions;
    // Whether a running program holds it; nullptr when nothing can.
    bool (*inUse)(const std::string& path, std::span<const std::string_view> companions);
    // With a keep list that is not empty: what a cut does to a file of this
    // kind, and how one is rewritten without the cookies of the sites not
    // kept, giving their sites; nullptr for a kind never rewritten.
    KeepDecision (*decideKeeping)(const std::string& path, const KeepList& keep);
    std::vector<std::string> (*rewriteKeeping)(const std::string& path, const KeepList& keep);
};

// The kind of the file a stored path names, by its last name.
const CookieKind& KindOfStoredPath(const std::string& path);

// Whether the file at path is confirmed as of kind (always, for a kind told by
// its name). Never throws.
bool IsConfirmedAs(const CookieKind& kind, const std::string& path);

// Whether a running program holds the file at path of kind. Never throws.
bool IsHeldAs(const CookieKind& kind, const std::string& path);

// FindFile's pattern as the window is made: the patterns of the kinds that the
// walk tells by name ("Cookies.txt;EMCOOK*.DAT").
std::string WalkPattern();

// The names the walk lists once confirmed, and the tables that confirm them.
platform::WalkedDatabaseNames WalkedDatabases();

// The readers of the three kinds (cookie_readers.cpp, database_reader.cpp).
CookieReading ReadCookieJar(const std::string& path, const SiteVisit& visit);
CookieReading ReadRecordFile(const std::string& path, const SiteVisit& visit);
CookieReading ReadBrowserDatabase(const std::string& path, const SiteVisit& visit);

// The sites of one cookie text: a tab-separated line (isTabLine) or a record
// text. A tab line whose site cannot be handled gives none.
void VisitSitesOfCookieText(const std::string& text, bool isTabLine, const SiteVisit& visit);

// The cookie tables of the browser databases: Firefox's, then Chromium's.
inline constexpr platform::TableColumn kCookieTables[] = {{"moz_cookies", "host"},
                                                          {"cookies", "host_key"}};
