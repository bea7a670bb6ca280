#pragma once
// The commands that cut, or show what a cut would do, without a window:
// crumbsweep --list and crumbsweep --cut. Each works on the list kept in the
// working directory (the data folder), needs an Application without a screen,
// prints its lines and returns the exit status. Neither writes Paths.txt or
// CPrefs.txt.

// One line per file a pass would handle: STATE, PATH and the SITES it would
// give, separated by tabs (cut_preview.h names the states). Deletes nothing.
// 0; 3 when no cookie file is known.
int ListCommand();

// One silent cut pass: the sites it listed, one per line, then the number of
// files deleted. 0; 1 when the pass took its failure path (stderr names the
// file); 3 when no cookie file is known; 4 when a window or another cut holds
// the data folder.
int CutCommand();

// Says that no cookie file is known, for either command; returns 3.
int ReportNoCookieFiles();

// Exit statuses of the two commands.
inline constexpr int kExitCutFailed = 1;
inline constexpr int kExitNoCookieFiles = 3;
inline constexpr int kExitFolderBusy = 4;
