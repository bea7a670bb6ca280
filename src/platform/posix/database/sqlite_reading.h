#pragma once
// Inside the POSIX back half: SQLite opened hardened, asked for a cookie
// table and read row by row. The only code that includes SQLite.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/database.h"

struct sqlite3;

namespace platform::posix {

// The 16 bytes every SQLite database begins with.
inline constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// An open, hardened SQLite connection; closed by its owner.
class HardenedDatabase {
  public:
    // Opens the file at nativePath (never through a link), read and write so
    // that a hot journal or a "-wal" beside it is taken in. Not open when
    // SQLite refuses it.
    static HardenedDatabase OpenFile(const std::string& nativePath);
    // Opens a main file held in bytes, read-only; no journal is looked at.
    static HardenedDatabase OpenBytes(std::string_view bytes);

    HardenedDatabase(HardenedDatabase&& other) noexcept;
    HardenedDatabase& operator=(HardenedDatabase&&) = delete;
    ~HardenedDatabase();

    bool IsOpen() const { return db_ != nullptr; }
    // The first of tables that the main schema holds as a table with its column.
    std::optional<TableColumn> FirstTableHeld(std::span<const TableColumn> tables);
    // Hands the column's text values of at most kDatabaseValueLimit bytes to
    // visit, in ascending rowid order; the number of rows read.
    std::size_t ReadColumn(const TableColumn& table,
                           const std::function<void(std::string_view)>& visit);
    // Whether the main schema holds a trigger on table.
    bool HasTrigger(const TableColumn& table);
    // Deletes, in one transaction, every row of table but those whose column
    // is text of at most kDatabaseValueLimit bytes that keeps() is true for;
    // the number of rows deleted. Throws Failure, nothing deleted.
    std::size_t DeleteRowsNotKept(const TableColumn& table,
                                  const std::function<bool(std::string_view)>& keeps);
    // Writes the whole database, without free pages, to a new file at
    // nativePath. Throws Failure.
    void VacuumInto(const std::string& nativePath);

  private:
    HardenedDatabase() = default;
    // Hands every row of table to visit in ascending rowid order, with its
    // column's text when that is text of at most kDatabaseValueLimit bytes;
    // the number of rows read.
    std::size_t ReadRows(
        const TableColumn& table,
        const std::function<void(std::int64_t, std::optional<std::string_view>)>& visit);
    void Execute(const std::string& sql);
    ::sqlite3* db_ = nullptr;
    std::uint64_t checks_ = 0;  // progress checks so far, against runaway statements
    std::string bytes_;         // the main file of OpenBytes, which SQLite reads in place
};

// The bytes of a main file as SQLite can take them from memory: whole pages,
// marked as a rollback-journal database of exactly those pages (a WAL file or
// the rest of the file is not there to be read). Empty when bytes do not
// begin as a database does.
std::string AsMemoryDatabase(std::string_view bytes);

}  // namespace platform::posix
