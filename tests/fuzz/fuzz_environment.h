#pragma once
// What the fuzz targets share: a headless toolkit, a home, a settings folder
// and a drive c: of their own in a new folder of $TMPDIR (removed at exit;
// the scripts that run the targets point $TMPDIR at a memory-backed folder of
// their own, since most targets write every input to a file), boxes answered
// without waiting, and one main window kept across inputs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CookieMainForm;

namespace fuzzing {

// Call first, from LLVMFuzzerInitialize. Sets the drive table to c: alone.
void SetUp();

// The native folder of drive c:.
const std::string& DriveRoot();

// Writes bytes to the file at relative ("jar/Cookies.txt") below drive c:,
// creating its folder.
void WriteFile(std::string_view relative, std::string_view bytes);

// The main window, made on first use and kept until DiscardMainForm().
CookieMainForm& MainForm();
void DiscardMainForm();
// A window whose list holds more sites goes, so that no input meets a full list.
inline constexpr std::size_t kSitesBeforeNewWindow = 100'000;

// How many message boxes were answered since SetUp().
int BoxesShown();

// Ends the run with a report naming what does not hold when condition is false.
void Require(bool condition, const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
