#include "cutting/kept_cookies.h"

#include <optional>

#include "cutting/cookie_sites.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

// The site of a jar line, or nothing for a comment, an empty line or a line
// the reader takes no site from.
std::optional<std::string> SiteOfJarLine(const std::string& line) {
    const std::optional<std::string> cookie = CookieOfLine(line);
    return cookie ? SiteOfTabLine(*cookie) : std::nullopt;
}

bool MayBeRewritten(const std::string& path) {
    const std::optional<platform::FileStanding> standing = platform::StandingOf(path);
    return standing && !standing->link && standing->regular && standing->hardLinks == 1 &&
           standing->ownedByUser;
}

void Sort(KeepDecision& decision, const KeepList& keep, const std::string& site) {
    (keep.Keeps(site) ? decision.kept : decision.removed).push_back(site);
}

KeepDecision DecideForJar(const std::string& path, const KeepList& keep) {
    KeepDecision decision;
    bool lineTooLong = false;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        if (reader.LastLineCut()) {
            lineTooLong = true;
        } else if (const std::optional<std::string> site = SiteOfJarLine(line)) {
            Sort(decision, keep, *site);
        }
    }
    reader.Close();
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
    decision.fate = decision.kept.empty() ? KeepFate::CutWhole : KeepFate::Keep;
    return decision;
}

}  // namespace

KeepDecision DecideForKnownFile(const std::string& path, const KeepList& keep) {
    return IsTabSeparatedPath(path) ? DecideForJar(path, keep) : DecideForRecordFile(path, keep);
}

std::vector<std::string> RewriteJar(const std::string& path, const KeepList& keep) {
    std::vector<std::string> removed;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    platform::TextFileWriter writer(path, platform::WriteOptions{.throughLink = false});
    while (!reader.AtEnd()) {
        const std::string line = reader.ReadLine();
        if (reader.LastLineCut()) {
            throw platform::Failure("a line too long to be kept whole in " + path);
        }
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
