#pragma once
// Text files kept in memory, for the fuzz targets of the store files: linked
// into a target, memory_files.cpp takes the place of the platform's file work
// (text_file_bytes.h), so that TextFileReader and TextFileWriter read and
// replace these instead of files on a drive. Their line logic and the stores'
// own code run as in the program; what is left out here (the link-safe walk,
// the checks on the file, the synced replace through a new file beside it) is
// what the platform's unit tests cover. A path names the file it is spelled
// as, byte for byte.

#include <string>
#include <string_view>

namespace fuzzing {

// Sets the content of the file at path, creating it.
void PutMemoryFile(const std::string& path, std::string_view bytes);

// Ends the run when a TextFileReader at path (a path no file on a drive
// has) does not read a file put in memory: memory_files.cpp was not linked
// in place of the platform's file work.
void RequireMemoryFiles(const std::string& path);

}  // namespace fuzzing
