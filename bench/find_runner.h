#pragma once
// Runs find over a tree, the way a user would look for the same files.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct FindRun {
    double seconds = 0;
    std::vector<std::string> paths;  // as find printed them
};

// find ROOT -xdev -maxdepth 9 \( -iname cookies.txt -o -iname 'emcook*.dat' \) -type f
FindRun RunFind(const std::filesystem::path& root);

// This process's peak resident memory so far.
long PeakKilobytes();
// This process's resident memory now.
long ResidentKilobytes();

}  // namespace bench
