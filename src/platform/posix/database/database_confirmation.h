#pragma once
// Inside the POSIX back half: telling a cookie database by its name and its
// content, in the folder reads of the drive walk and wherever a stored path
// is confirmed again. The name test costs no system call; only a file whose
// name is a candidate is opened.

#include <span>
#include <string_view>

#include "platform/database.h"

namespace platform::posix {

// Whether name is one of the database names set with SetWalkedDatabaseNames
// (ignoring ASCII letter case). Pure: no system call.
bool IsWalkedDatabaseName(std::string_view name);

// Whether the entry name of folder (a descriptor) is a database with one of
// the walked tables. Never throws.
bool IsWalkedDatabase(int folder, const char* name);

// Whether the entry name of folder is a regular file, not a link, owned by
// this user, whose first 4 MiB (as its main file stands) hold one of tables.
// Never throws; creates nothing.
bool IsDatabaseIn(int folder, const char* name, std::span<const TableColumn> tables);

}  // namespace platform::posix
