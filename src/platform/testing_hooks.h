#pragma once
// What the tests, the fuzz targets and the benchmarks use to steer and watch
// the platform, and the program itself never does. Only tests/ and bench/
// include this header (and the platform sources that define what it declares).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/cursors.h"
#include "platform/database.h"
#include "platform/drives.h"

namespace platform {

// The process-wide drive table, set instead of built on first use (tests
// point drives into temporary folders).
void SetDrives(DriveTable table);

// How many read-ahead workers are running in the process.
std::size_t RunningReadAheadWorkers();

// The clock behind "changed too recently to tell" (seconds since the epoch);
// nullptr for the system's. A clock ahead of time lets folders that a test has
// just made count as settled.
using ChangeTimeClock = std::int64_t (*)();
void SetChangeTimeClock(ChangeTimeClock clock);

// How often a long read within a walk session yields (every 3 ms unless set;
// zero: between every two parts of the read; negative: as unset).
void SetReadPauseInterval(std::chrono::microseconds interval);

// What a directory cursor's read-ahead has done so far.
struct DirectoryCursorProbe {
    // How many of the folders entered so far were taken from the read-ahead's
    // workers rather than read by the cursor itself.
    static std::size_t FoldersTakenFromReadAhead(const DirectoryCursor& cursor);
    // How many folders the cursor has entered so far (each once per entry).
    static std::size_t FoldersEntered(const DirectoryCursor& cursor);
    // Returns once the read-ahead's workers (if a walk session runs) have read
    // all that the window lets them read for now.
    static void WaitForReadAhead(const DirectoryCursor& cursor);
};

// The database reads on a database held in memory, for the fuzz target and
// the tests: whether bytes (a main file, no journal) hold one of tables, and
// its rows.
bool BytesHoldTable(std::string_view bytes, std::span<const TableColumn> tables);
DatabaseReading ReadColumnOfBytes(std::string_view bytes, std::span<const TableColumn> tables,
                                  const std::function<void(std::string_view)>& visit);

}  // namespace platform
