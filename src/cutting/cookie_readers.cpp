// The cookie file readers: turn a cookie file into site entries of the domain
// list. Two text forms exist: the tab-separated form (one cookie per line, the
// site in the first field; lines end at CR, CR LF or LF) and the record form
// (one text in which every site follows a "domain=" key; its lines, ended by
// CR or CR LF, are joined with nothing between). Which reader a file gets is
// its kind's choice (cookie_kinds.h); how sites are taken out of the text is
// cookie_sites.h's.
#include <optional>
#include <string>

#include "app/cookie_main_form.h"
#include "cutting/cookie_kinds.h"
#include "cutting/cookie_sites.h"
#include "platform/failure.h"
#include "platform/files.h"

// A cookie line longer than the line limit counts as handed over (the file
// held a cookie) but gives no entry: its site cannot be told from a part.
CookieReading ReadCookieJar(CookieMainForm& form, const std::string& path) {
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
        form.DecodeAndDisplay(*cookie, true);
    }
    reader.Close();
    return reading;
}

CookieReading ReadRecordFile(CookieMainForm& form, const std::string& path) {
    CookieReading reading;
    const std::string text = ReadRecordText(path, reading.inPart);
    if (ContainsDomainKey(text)) {
        form.DecodeAndDisplay(text, false);
        reading.handedOver = true;
    }
    return reading;
}

bool CookieMainForm::ReadAndDisplayData(const std::string& CookieFile) {
    const CookieReading reading = KindOfStoredPath(CookieFile).read(*this, CookieFile);
    if (reading.inPart) {
        ++FilesReadInPart;
    }
    return reading.handedOver;
}

void CookieMainForm::DecodeAndDisplay(const std::string& LineOfCookie, bool IsNetscape) {
    if (!IsNetscape) {
        for (const std::string& site : SitesOfRecordText(LineOfCookie)) {
            TempFileList.AddItem(site);
        }
        return;
    }
    try {
        if (const std::optional<std::string> site = SiteOfTabLine(LineOfCookie)) {
            TempFileList.AddItem(*site);
        }
    } catch (const platform::Failure&) {
        // A line that cannot be handled gives no entry; the next line goes on.
    }
}
