#pragma once
// The root path of the drive selected in the drive list.

#include <string>

// The designation up to and including its first ":", then "\": "c: [/]"
// gives "c:\". A designation without ":" gives "\", which names no drive.
std::string RootPathOf(const std::string& designation);
