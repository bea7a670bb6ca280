/*
 * Opens an SQLite database from a file or from bytes in memory, and reads, thins out or rewrites
 * one table of it. Both ways of opening pass through Harden before the first query; one that fails
 * leaves a null handle, on which reads find nothing and rewriting steps throw Failure.
 * FirstTableHeld picks the table that the other methods are then given. One loop, ReadRows, serves
 * both plain reading and the choice of rows to delete, after which VacuumInto writes what is left
 * to a new file. The statements of a connection share one work counter, which moves with the
 * object.
 */
#include "platform/posix/database/sqlite_reading.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/platform_texts.h"

namespace platform::posix {

namespace {

// A statement finalised by its owner.
class Statement {
  public:
    // A statement that cannot be prepared leaves a null pointer instead of throwing, so callers
    // ask IsReady before they bind or step.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsReady() const { return statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }
    // SQLITE_TRANSIENT has SQLite take its own copy, so text need not outlive the call. Indexes
    // count from 1, as in ?1.
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Names of our own tables and columns, quoted as SQL identifiers.
std::string Quoted(std::string_view name) {
    // Identifiers cannot be bound as parameters, so they go into the SQL text with inner quotes
    // doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// A bound on the work one statement may do on a hostile file: far beyond a
// read of any real cookie table, which the limit on the copy bounds as well.
constexpr int kStepsBetweenChecks = 10000;
constexpr std::uint64_t kMostChecks = 20000;  // 2e8 virtual machine steps: seconds, not minutes

// SQLite calls this every kStepsBetweenChecks steps, and a result other than 0 interrupts the
// running statement. Check 20000 still passes, 20001 stops. The count is not set back between
// statements, so once it is over the bound, later ones on the same connection stop at their next
// check too.
int StopRunaway(void* counter) {
    auto& checks = *static_cast<std::uint64_t*>(counter);
    return ++checks > kMostChecks ? 1 : 0;
}

// SQLite keeps the address of checks, so the counter must live as long as the connection and the
// handler must be set again when it moves.
void Harden(sqlite3* db, std::uint64_t& checks) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Keeps SQL functions named in the file's own schema from running unless SQLite counts them as
    // harmless.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // A longer value makes the step fail with SQLITE_TOOBIG, which ReadRows takes as a row to pass
    // over.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(kDatabaseValueLimit));
    sqlite3_progress_handler(db, kStepsBetweenChecks, StopRunaway, &checks);
    // Without memory mapping, a file cut short gives a read error rather than a bus error signal.
    sqlite3_exec(db, "PRAGMA mmap_size=0; PRAGMA cell_size_check=ON;", nullptr, nullptr, nullptr);
}

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at) {
    // The cast through unsigned char stops a byte of 0x80 or more from being sign-extended into
    // the upper bits. Bytes 0x10 0x00 give 4096.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8) |
           static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    return (BigEndian16(bytes, at) << 16) | BigEndian16(bytes, at + 2);
}

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

// The page size the header gives, 0 when it gives none SQLite would take.
std::size_t PageSizeOf(std::string_view bytes) {
    const std::uint32_t stored = BigEndian16(bytes, 16);
    // 65536 does not fit in the 16-bit field, so the format stores it as 1.
    const std::uint32_t size = stored == 1 ? 65536 : stored;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is turned down.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0 ? size : 0;
}

// The rowid of the first row after `after`, read without its values.
std::optional<sqlite3_int64> NextRowid(sqlite3* db, const std::string& table,
                                       std::optional<sqlite3_int64> after) {
    // A parameter left unbound is NULL, so without `after` the condition holds for every row and
    // the first one is returned. The table name must come already quoted.
    Statement next(db, "SELECT rowid FROM main." + table +
                           " WHERE ?1 IS NULL OR rowid > ?1 ORDER BY rowid LIMIT 1");
    if (!next.IsReady()) {
        return std::nullopt;
    }
    if (after) {
        sqlite3_bind_int64(next.Get(), 1, *after);
    }
    if (sqlite3_step(next.Get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(next.Get(), 0);
}

}  // namespace

// Returns a copy that SQLite can open from memory, or an empty string when the header or first
// page will not do. Only whole pages are kept: 10000 bytes with pages of 4096 give 2 pages, 8192
// bytes.
std::string AsMemoryDatabase(std::string_view bytes) {
    constexpr std::size_t kHeaderSize = 100;
    if (bytes.size() < kHeaderSize || !bytes.starts_with(kSqliteHeader)) {
        return {};
    }
    const std::size_t pageSize = PageSizeOf(bytes);
    if (pageSize == 0 || bytes.size() < pageSize) {
        return {};
    }
    const std::size_t pages = bytes.size() / pageSize;
    std::string memory(bytes.substr(0, pages * pageSize));
    // A database in memory has no place for a "-wal", and SQLite would not open one marked as
    // using it.
    memory[18] = 1;  // read and write versions: rollback journal, not WAL
    memory[19] = 1;
    // The start of a larger file, as IsDatabaseIn passes it, still states the full page count.
    // SQLite takes a count beyond the pages present for damage, so 5 becomes 2 when 2 are there; a
    // smaller count stays.
    if (BigEndian32(memory, 28) > pages) {
        PutBigEndian32(memory, 28, static_cast<std::uint32_t>(pages));
    }
    return memory;
}

HardenedDatabase HardenedDatabase::OpenFile(const std::string& nativePath) {
    HardenedDatabase database;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    // SQLITE_OPEN_NOMUTEX means one connection must not be used by two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_PRIVATECACHE;
    if (sqlite3_open_v2(nativePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, and it has to be closed.
        sqlite3_close(db);
        return database;
    }
    database.db_ = db;
    Harden(db, database.checks_);
    return database;
}

HardenedDatabase HardenedDatabase::OpenBytes(std::string_view bytes) {
    HardenedDatabase database;
    database.bytes_ = AsMemoryDatabase(bytes);
    if (database.bytes_.empty()) {
        return database;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return database;
    }
    database.db_ = db;
    Harden(db, database.checks_);
    // SQLite works on this buffer in place and does not free it, so bytes_ must stay unchanged
    // until the connection is closed.
    auto* data = reinterpret_cast<unsigned char*>(database.bytes_.data());
    const auto size = static_cast<sqlite3_int64>(database.bytes_.size());
    if (sqlite3_deserialize(db, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        // The handle is cleared as it is closed, or the destructor would close it again.
        sqlite3_close(std::exchange(database.db_, nullptr));
    }
    return database;
}

// The buffer given to SQLite holds at least one page of 512 bytes, too long to be stored inside
// the string object, so moving bytes_ hands over the same memory and SQLite's pointer stays good.
HardenedDatabase::HardenedDatabase(HardenedDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      checks_(other.checks_),
      bytes_(std::move(other.bytes_)) {
    if (db_ != nullptr) {
        // The handler counts into this object from now on.
        sqlite3_progress_handler(db_, kStepsBetweenChecks, StopRunaway, &checks_);
    }
}

HardenedDatabase::~HardenedDatabase() {
    // Runs before the members are destroyed, so the buffer and counter are still there while
    // SQLite closes.
    sqlite3_close(db_);
}

// The order of tables is the order of preference. A table that lacks its column is passed over for
// the next, and the result carries the caller's spelling, not the file's.
std::optional<TableColumn> HardenedDatabase::FirstTableHeld(std::span<const TableColumn> tables) {
    if (db_ == nullptr) {
        return std::nullopt;
    }
    for (const TableColumn& table : tables) {
        Statement isTable(db_,
                          "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND "
                          "name = ?1 COLLATE NOCASE");
        if (!isTable.IsReady()) {
            return std::nullopt;  // the schema itself cannot be read
        }
        isTable.BindText(1, table.table);
        if (sqlite3_step(isTable.Get()) != SQLITE_ROW) {
            continue;
        }
        Statement hasColumn(db_,
                            "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE "
                            "name = ?2 COLLATE NOCASE");
        if (!hasColumn.IsReady()) {
            return std::nullopt;
        }
        hasColumn.BindText(1, table.table);
        hasColumn.BindText(2, table.column);
        if (sqlite3_step(hasColumn.Get()) == SQLITE_ROW) {
            return table;
        }
    }
    return std::nullopt;
}

// A row whose value is too long for the length limit ends the statement; the
// read goes on after that row. Any other failure (a damaged page) ends it.
std::size_t HardenedDatabase::ReadRows(
    const TableColumn& table,
    const std::function<void(std::int64_t, std::optional<std::string_view>)>& visit) {
    if (db_ == nullptr) {
        return 0;
    }
    const std::string name = Quoted(table.table);
    // Ordering by rowid is what lets a new statement take up the read after the last row seen.
    const std::string sql = "SELECT rowid, " + Quoted(table.column) + " FROM main." + name +
                            " WHERE ?1 IS NULL OR rowid > ?1 ORDER BY rowid";
    std::size_t rows = 0;
    std::optional<sqlite3_int64> after;  // the last row read
    // Each turn prepares a fresh statement. With rows 1, 2 and 3, where 2 is too long, the first
    // turn visits 1, NextRowid finds 2, which is visited without a value, and the second turn
    // visits 3; the result is 3.
    for (bool more = true; more;) {
        Statement read(db_, sql);
        if (!read.IsReady()) {
            break;
        }
        if (after) {
            sqlite3_bind_int64(read.Get(), 1, *after);
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(read.Get())) == SQLITE_ROW) {
            ++rows;
            after = sqlite3_column_int64(read.Get(), 0);
            std::optional<std::string_view> value;
            // NULL, numbers and blobs reach visit without a value but still count as rows.
            if (sqlite3_column_type(read.Get(), 1) == SQLITE_TEXT) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(read.Get(), 1));
                const auto length = static_cast<std::size_t>(sqlite3_column_bytes(read.Get(), 1));
                if (text != nullptr && length <= kDatabaseValueLimit) {
                    // The view points into SQLite's memory and holds only until the next step, so
                    // visit must copy what it wants to keep.
                    value = std::string_view(text, length);
                }
            }
            visit(*after, value);
        }
        more = false;
        if (step == SQLITE_TOOBIG) {
            // A column of the table may itself be named "rowid": the read goes
            // on only while the rows it skips move forward.
            if (const std::optional<sqlite3_int64> tooLong = NextRowid(db_, name, after);
                tooLong && (!after || *tooLong > *after)) {
                ++rows;
                after = *tooLong;
                visit(*after, std::nullopt);
                more = true;
            }
        }
    }
    return rows;
}

std::size_t HardenedDatabase::ReadColumn(const TableColumn& table,
                                         const std::function<void(std::string_view)>& visit) {
    // The count returned covers rows without a text value too, so it can exceed the number of
    // visits.
    return ReadRows(table, [&visit](std::int64_t, std::optional<std::string_view> value) {
        if (value) {
            visit(*value);
        }
    });
}

// Harden switches triggers off, so a deletion would skip what they do; RewriteDatabaseKeeping
// refuses such a table.
bool HardenedDatabase::HasTrigger(const TableColumn& table) {
    if (db_ == nullptr) {
        return false;
    }
    Statement trigger(db_,
                      "SELECT 1 FROM main.sqlite_schema WHERE type = 'trigger' AND "
                      "tbl_name = ?1 COLLATE NOCASE");
    if (!trigger.IsReady()) {
        return true;  // the schema cannot be read: take it that there is one
    }
    trigger.BindText(1, table.table);
    return sqlite3_step(trigger.Get()) == SQLITE_ROW;
}

void HardenedDatabase::Execute(const std::string& sql) {
    if (db_ == nullptr || sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw Failure(Shown(platform_texts::kRewriteRefused,
                            {db_ != nullptr ? sqlite3_errmsg(db_) : "not open"}));
    }
}

std::size_t HardenedDatabase::DeleteRowsNotKept(
    const TableColumn& table, const std::function<bool(std::string_view)>& keeps) {
    // Rowids are gathered first, so nothing is deleted under the running read. A row without a
    // usable text value is marked for deletion without asking keeps.
    std::vector<std::int64_t> gone;
    ReadRows(table, [&](std::int64_t rowid, std::optional<std::string_view> value) {
        if (!value || !keeps(*value)) {
            gone.push_back(rowid);
        }
    });
    // Stands outside the try: if it fails, there is no transaction to roll back.
    Execute("BEGIN IMMEDIATE");
    try {
        Statement remove(db_, "DELETE FROM main." + Quoted(table.table) + " WHERE rowid = ?1");
        if (!remove.IsReady()) {
            throw Failure(Shown(platform_texts::kRewriteRefused, {sqlite3_errmsg(db_)}));
        }
        for (const std::int64_t rowid : gone) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(remove.Get());
            sqlite3_bind_int64(remove.Get(), 1, rowid);
            if (sqlite3_step(remove.Get()) != SQLITE_DONE) {
                throw Failure(Shown(platform_texts::kRewriteRefused, {sqlite3_errmsg(db_)}));
            }
        }
        Execute("COMMIT");
    } catch (const Failure&) {
        // Called directly rather than through Execute, so a rollback that fails cannot replace the
        // Failure being passed on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return gone.size();
}

// Must follow the COMMIT, since VACUUM cannot run inside a transaction. The new file is built from
// live content only, so deleted rows do not linger in free pages. SQLite refuses a target that
// exists and is not empty.
void HardenedDatabase::VacuumInto(const std::string& nativePath) {
    if (db_ == nullptr) {
        throw Failure(Shown(platform_texts::kRewriteRefused, {"not open"}));
    }
    Statement vacuum(db_, "VACUUM INTO ?1");
    if (!vacuum.IsReady()) {
        throw Failure(Shown(platform_texts::kRewriteRefused, {sqlite3_errmsg(db_)}));
    }
    vacuum.BindText(1, nativePath);
    if (sqlite3_step(vacuum.Get()) != SQLITE_DONE) {
        throw Failure(Shown(platform_texts::kRewriteRefused, {sqlite3_errmsg(db_)}));
    }
}

}  // namespace platform::posix
