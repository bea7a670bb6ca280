// The domain list's side of reading a cookie file: the sites its kind's reader
// takes out of it (cookie_readers.cpp, database_reader.cpp), appended to the
// list on screen.
#include <string>

#include "app/cookie_main_form.h"
#include "cutting/cookie_kinds.h"

bool CookieMainForm::ReadAndDisplayData(const std::string& CookieFile) {
    const CookieReading reading =
        KindOfStoredPath(CookieFile).read(CookieFile, [this](const std::string& site) {
            TempFileList.AddItem(site);
        });
    if (reading.inPart) {
        ++FilesReadInPart;
    }
    return reading.handedOver;
}

void CookieMainForm::DecodeAndDisplay(const std::string& LineOfCookie, bool IsNetscape) {
    VisitSitesOfCookieText(LineOfCookie, IsNetscape,
                           [this](const std::string& site) { TempFileList.AddItem(site); });
}
