#pragma once
// Browser cookie databases (SQLite files), read without ever writing beside
// them, in drive paths (files.h).
//
// A database counts as one with a given table when it is a regular file that
// the user running the program owns, reached without following a link (its
// last component included), beginning with the 16 bytes "SQLite format 3\0",
// whose main schema holds an entry of type table (a view does not count) with
// that name and a column of the given name. Names of tables and columns match
// ignoring ASCII letter case, as SQLite's own names do.
//
// Every database is opened hardened: no extensions, untrusted schema, defensive
// mode, triggers and views off, no memory-mapped I/O, cell sizes checked, no
// value longer than 1 MiB. A damaged or hostile file gives what can be read of
// it and never ends the program. Nothing here yields.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A table, and the one column of it that is read.
struct TableColumn {
    std::string_view table;
    std::string_view column;
};

// The longest value that is read; a longer one gives nothing.
inline constexpr std::size_t kDatabaseValueLimit = 1024 * 1024;

// Databases whose file and journals ("-wal", "-journal") together are larger
// than this are not copied, so not read.
inline constexpr std::size_t kDatabaseCopyLimit = 256 * 1024 * 1024;

// Whether path names a database with one of tables (as above). Looks at the
// file as its main file stands (the first 4 MiB of it), not at its journals;
// creates nothing anywhere. Never throws.
bool IsDatabaseWithTable(const std::string& path, std::span<const TableColumn> tables);

// What reading a database gave.
struct DatabaseReading {
    std::size_t rows = 0;          // rows of the table read (those without an entry included)
    bool tooLarge = false;         // not read: its file and journals exceed kDatabaseCopyLimit
    bool journalNotEmpty = false;  // its "-wal" or "-journal" holds something
    bool tableHasTrigger = false;  // a trigger is defined on the table read
};

// Reads the column of the first of tables that the database holds, row by row
// in ascending rowid order, and hands every value that is text of at most
// kDatabaseValueLimit bytes to visit. Rows still in the database's "-wal" (or
// undone by its "-journal") count: the database and those of its companions
// that exist are copied into a private folder (mode 0700) of the data folder
// (or of $XDG_RUNTIME_DIR when the data folder cannot take it), read there and
// removed again before this returns; the database and its folder are left as
// they were. Throws Failure when the database cannot be copied.
DatabaseReading ReadDatabaseColumn(const std::string& path, std::span<const TableColumn> tables,
                                   const std::function<void(std::string_view)>& visit);

// Rewrites the database at path keeping only the rows of the first of tables
// it holds whose column is text of at most kDatabaseValueLimit bytes that
// keeps() is true for (it sees each such value in ascending rowid order). On a
// private copy, made as ReadDatabaseColumn makes it, the other rows are
// deleted in one transaction; VACUUM INTO then writes a new file, so that no
// free page keeps a removed row. Just before the new file is put in place,
// stillFree() is asked again; the new file then replaces the database
// atomically in its folder, keeping its mode, never through a link, and the
// database's empty "-wal" and "-journal" are removed. Gives the number of rows
// removed. Throws Failure, the database left as it was, when it is too large
// to copy, its "-wal" or "-journal" is not empty, its table has a trigger, it
// changed meanwhile, stillFree() is false, or a step fails.
std::size_t RewriteDatabaseKeeping(const std::string& path, std::span<const TableColumn> tables,
                                   const std::function<bool(std::string_view)>& keeps,
                                   const std::function<bool()>& stillFree);

// Removes the private copies that runs of this program which no longer run
// left behind (killed while reading a database). Never fails.
void RemoveStaleDatabaseCopies();

// The names of database files that the drive walk's file cursor lists once
// they are confirmed (as IsDatabaseWithTable does), whatever its pattern is.
// A file with such a name that is not confirmed is never listed. The drive
// walk sets them as it starts; each folder read uses those set at the time.
struct WalkedDatabaseNames {
    std::vector<std::string> names;  // matched ignoring ASCII letter case
    std::vector<TableColumn> tables;
};
void SetWalkedDatabaseNames(WalkedDatabaseNames names);

}  // namespace platform
