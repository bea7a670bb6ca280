// The cookie file readers: take the sites out of a cookie file. Two text forms
// exist: the tab-separated form (one cookie per line, the site in the first
// field; lines end at CR, CR LF or LF) and the record form (one text in which
// every site follows a "domain=" key; its lines, ended by CR or CR LF, are
// joined with nothing between). Which reader a file gets is its kind's choice
// (cookie_kinds.h); how sites are taken out of the text is cookie_sites.h's.
#include <optional>
#include <string>

#include "cutting/cookie_kinds.h"
#include "cutting/cookie_sites.h"
#include "platform/failure.h"
#include "platform/files.h"

// A cookie line longer than the line limit counts as handed over (the file
// held a cookie) but gives no entry: its site cannot be told from a part.
CookieReading ReadCookieJar(const std::string& path, const SiteVisit& visit) {
    CookieReading reading;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    while (!reader.AtEnd()) {
        const std::optional<std::string> cookie = CookieOfLine(reader.ReadLine());
        if (!cookie) {
            continue;
        }
        reading.handedOver = true;
        if (reader.LastLineCut()) {
            reading.inPart = true;
            continue;
        }
        VisitSitesOfCookieText(*cookie, true, visit);
    }
    reader.Close();
    return reading;
}

CookieReading ReadRecordFile(const std::string& path, const SiteVisit& visit) {
    CookieReading reading;
    const std::string text = ReadRecordText(path, reading.inPart);
    if (ContainsDomainKey(text)) {
        VisitSitesOfCookieText(text, false, visit);
        reading.handedOver = true;
    }
    return reading;
}

void VisitSitesOfCookieText(const std::string& text, bool isTabLine, const SiteVisit& visit) {
    if (!isTabLine) {
        for (const std::string& site : SitesOfRecordText(text)) {
            visit(site);
        }
        return;
    }
    try {
        if (const std::optional<std::string> site = SiteOfTabLine(text)) {
            visit(*site);
        }
    } catch (const platform::Failure&) {
        // A line that cannot be handled gives no entry; the next line goes on.
    }
}
