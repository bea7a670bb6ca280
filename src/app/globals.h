#pragma once
// The state that every part of the program shares, and the module-level
// procedures that several parts call.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Window;
}
class CookieMainForm;

namespace Globals {

inline constexpr std::size_t kCookieFileSlots = 101;

// The known cookie files: entries 0 .. CookieFileCount - 1 are in use, in the
// order found. An entry may be a wildcard pattern.
extern std::array<std::string, kCookieFileSlots> CookieFiles;
extern std::int16_t CookieFileCount;

extern std::string PathsFile;  // Paths.txt in the working directory
extern std::string PrefsFile;  // CPrefs.txt in the working directory
extern std::string KeepFile;   // Keep.txt in the working directory: the sites kept

extern bool CancelRequested;    // the progress dialog's Cancel was pressed
extern bool Scrambled;          // the store files are scrambled (set once, never cleared)
extern bool AutoCut;            // cut once at start-up
extern std::int16_t CutPeriod;  // minutes between scheduled cuts, 0 = off

// Appends a path at index CookieFileCount and counts it. False, with nothing
// changed, when all slots are taken.
bool AppendCookieFile(const std::string& path);

// The working directory with a separator after it ("\" in drive form, "/"
// when native), from which the Load event fixes PathsFile and PrefsFile: a
// file name appended names that file inside it, whatever its folders are named.
// Throws Failure when the directory can no longer be read (it was deleted).
std::string StoreFolder();

// The program's main window, for the module procedures that work through it.
// Valid while a CookieMainForm exists.
CookieMainForm& MainForm();

// Places the window in the middle of the screen, then yields once.
void CenterForm(platform::Window& window);
// True when the file can be opened for reading and its first line read. Never
// throws, never blocks, reads no more than one block; yields once.
bool FileReadable(const std::string& path);

// Opens the search panel.
void ShowSearchPanel();

// The cookie file list store (Paths.txt).
void SavePaths();
bool LoadPaths();
// Why LoadPaths gave False, for the commands, which tell "no list yet" from a
// list that is there but unusable: nullopt when PathsFile is missing, empty or
// holds no path line; else the reason it cannot be used (it cannot be opened
// or read to its end, or none of its path lines loads). The window treats
// all of these alike, as a first run.
std::optional<std::string> WhyListUnusable();
// The preferences store (CPrefs.txt).
void SavePrefs();
void LoadPrefs();

// The line scrambler; both give the text back unchanged while Scrambled is False.
std::string EncodeLine(std::string text);
std::string DecodeLine(std::string text);

}  // namespace Globals
