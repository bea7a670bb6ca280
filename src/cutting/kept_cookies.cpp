/*
 * Decides what happens to a cookie file under a keep list, and carries out the rewrites. The
 * deciding functions sort the sites they find into kept and removed, and derive the fate from
 * those lists and the state of the file. The rewriting functions take no decision as input: they
 * read the file again and ask Keeps afresh, so the sites they return are those taken out at that
 * moment.
 */
#include "cutting/kept_cookies.h"

#include <optional>

#include "cutting/cookie_kinds.h"
#include "cutting/cookie_sites.h"
#include "cutting/cutting_texts.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"

namespace {

// The site of a jar line, or nothing for a comment, an empty line or a line
// the reader takes no site from.
std::optional<std::string> SiteOfJarLine(const std::string& line) {
    const std::optional<std::string> cookie = CookieOfLine(line);
    return cookie ? SiteOfTabLine(*cookie) : std::nullopt;
}

// A rewrite puts a new file in place of the old one, so a second hard link would go on naming the
// old content. A file without a standing counts as not rewritable.
bool MayBeRewritten(const std::string& path) {
    const std::optional<platform::FileStanding> standing = platform::StandingOf(path);
    return standing && !standing->link && standing->regular && standing->hardLinks == 1 &&
           standing->ownedByUser;
}

// Repeats are not merged: a site with three lines in a jar is listed three times.
void Sort(KeepDecision& decision, const KeepList& keep, const std::string& site) {
    (keep.Keeps(site) ? decision.kept : decision.removed).push_back(site);
}

// A database row's site, as the reader lists it: its host, one leading "." off.
std::string SiteOfHost(std::string_view host) {
    if (host.starts_with('.')) {
        host.remove_prefix(1);
    }
    return std::string(host);
}

}  // namespace

KeepDecision DecideForJar(const std::string& path, const KeepList& keep) {
    KeepDecision decision;
    bool lineTooLong = false;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        // A cut line is not searched for a site, only remembered, because RewriteJar throws on
        // such a line.
        if (reader.LastLineCut()) {
            lineTooLong = true;
        } else if (const std::optional<std::string> site = SiteOfJarLine(line)) {
            Sort(decision, keep, *site);
        }
    }
    reader.Close();
    // The order matters: with nothing kept, the jar is cut whole even if it has an overlong line
    // or is a link. With one site kept and one removed, a second hard link turns Rewrite into
    // Keep.
    if (decision.kept.empty()) {
        decision.fate = KeepFate::CutWhole;
    } else if (decision.removed.empty() || lineTooLong || !MayBeRewritten(path)) {
        decision.fate = KeepFate::Keep;
    } else {
        decision.fate = KeepFate::Rewrite;
    }
    return decision;
}

KeepDecision DecideForRecordFile(const std::string& path, const KeepList& keep) {
    KeepDecision decision;
    bool inPart = false;
    const std::string text = ReadRecordText(path, inPart);
    if (ContainsDomainKey(text)) {
        for (const std::string& site : SitesOfRecordText(text)) {
            Sort(decision, keep, site);
        }
    }
    // There is no rewrite for this form, so one kept site among many others keeps the whole file.
    decision.fate = decision.kept.empty() ? KeepFate::CutWhole : KeepFate::Keep;
    return decision;
}

std::vector<std::string> RewriteJar(const std::string& path, const KeepList& keep) {
    std::vector<std::string> removed;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    // Opened on the path still being read: the old content stays in place until the new one
    // replaces it, so a throw midway leaves the jar as it was.
    platform::TextFileWriter writer(path, platform::WriteOptions{.throughLink = false});
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        if (reader.LastLineCut()) {
            throw platform::Failure(platform::Shown(cutting_texts::kLineTooLongToKeep, {path}));
        }
        // Comments, empty lines and lines without a site fail this test and are copied below.
        if (const std::optional<std::string> site = SiteOfJarLine(line);
            site && !keep.Keeps(*site)) {
            removed.push_back(*site);
            continue;
        }
        writer.Write(line);
        writer.Write(reader.LastLineEnd());
    }
    reader.Close();
    writer.Close();
    return removed;
}

// A database too large to be copied lists no site and is cut whole, as
// without a list.
KeepDecision DecideForDatabase(const std::string& path, const KeepList& keep) {
    KeepDecision decision;
    const platform::DatabaseReading reading = platform::ReadDatabaseColumn(
        path, kCookieTables,
        [&](std::string_view host) { Sort(decision, keep, SiteOfHost(host)); });
    // Tested in the same order as for a jar; the journal and trigger flags only matter once there
    // are both kept and removed rows.
    if (decision.kept.empty()) {
        decision.fate = KeepFate::CutWhole;
    } else if (decision.removed.empty() || reading.journalNotEmpty || reading.tableHasTrigger ||
               !MayBeRewritten(path)) {
        decision.fate = KeepFate::Keep;
    } else {
        decision.fate = KeepFate::Rewrite;
    }
    return decision;
}

std::vector<std::string> RewriteDatabase(const std::string& path, const KeepList& keep) {
    const CookieKind& kind = KindOfStoredPath(path);
    std::vector<std::string> removed;
    // The first callback answers true for a row that stays. The second answers whether the new
    // file may still be put in place, and says no while the browser holds the database. If the
    // call throws, removed is lost with it, so no caller is told of rows that are still there.
    platform::RewriteDatabaseKeeping(
        path, kCookieTables,
        [&](std::string_view host) {
            std::string site = SiteOfHost(host);
            if (keep.Keeps(site)) {
                return true;
            }
            removed.push_back(std::move(site));
            return false;
        },
        [&] { return !IsHeldAs(kind, path); });
    return removed;
}
