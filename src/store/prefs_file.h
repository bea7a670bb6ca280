#pragma once
// The preferences file, CPrefs.txt in the working directory: two lines,
// "Scheduled cut period = " and "Auto-cut on startup = " with their values,
// each passed through the line scrambler (app/globals.h).

#include <cstdint>
#include <string>

// Reads the file's lines by position, two to a record, to the end of the file,
// setting cutPeriod and autoCut from each record as it is read: the last
// record gives the values. Throws Failure when the file cannot be read, is
// too long to be a preferences file, or holds a record it cannot read.
void ReadPrefsFile(const std::string& path, std::int16_t& cutPeriod, bool& autoCut);

// Replaces the file whole with one record, so a program ended in the middle
// of a save leaves the old file in place. Throws Failure.
void WritePrefsFile(const std::string& path, std::int16_t cutPeriod, bool autoCut);
