// The reader of browser cookie databases: one site per row of the cookie
// table, in ascending rowid order, with one leading "." removed. Rows still in
// the store's "-wal" count; the store itself is never opened for SQLite
// (database.h reads a private copy).
#include <string>
#include <string_view>

#include "cutting/cookie_kinds.h"
#include "platform/database.h"

CookieReading ReadBrowserDatabase(const std::string& path, const SiteVisit& visit) {
    const platform::DatabaseReading read =
        platform::ReadDatabaseColumn(path, kCookieTables, [&visit](std::string_view host) {
            if (host.starts_with('.')) {
                host.remove_prefix(1);
            }
            visit(std::string(host));
        });
    CookieReading reading;
    reading.handedOver = read.rows > 0;
    reading.inPart = read.tooLarge;
    return reading;
}
