// The reader of browser cookie databases: one site per row of the cookie
// table, in ascending rowid order, with one leading "." removed. Rows still in
// the store's "-wal" count; the store itself is never opened for SQLite
// (database.h reads a private copy).
#include <string>
#include <string_view>

#include "app/cookie_main_form.h"
#include "cutting/cookie_kinds.h"
#include "platform/database.h"

CookieReading ReadBrowserDatabase(CookieMainForm& form, const std::string& path) {
    const platform::DatabaseReading read =
        platform::ReadDatabaseColumn(path, kCookieTables, [&form](std::string_view host) {
            if (host.starts_with('.')) {
                host.remove_prefix(1);
            }
            form.TempFileList.AddItem(std::string(host));
        });
    CookieReading reading;
    reading.handedOver = read.rows > 0;
    reading.inPart = read.tooLarge;
    return reading;
}
