#pragma once
// The benchmark's own folder tree: about a hundred thousand folders over nine
// levels, about a million files, one folder with twenty thousand subfolders,
// and a few cookie files at known depths (and some that no search may find):
// jars, record files, one browser cookie store, and two files with the names
// of stores that are none (a text file "Cookies", a "cookies.sqlite" of
// another program).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct TreeShape {
    int topLevelFolders = 30;
    int branching = 3;            // subfolders per folder, levels 2 to 8
    int filesPerFolder = 10;      // none of them a cookie file
    int wideSubfolders = 20'000;  // in the one wide folder, "wide"
    int filesPerWideSubfolder = 2;
};

struct BuiltTree {
    std::size_t folders = 0;
    std::size_t files = 0;
    // Native paths of the cookie files a search must find.
    std::vector<std::string> cookieFiles;
    // Native paths of the browser cookie stores a search must find as well,
    // told by their content (find, which goes by names, does not look for them).
    std::vector<std::string> browserStores;
};

// Builds the tree in root (an empty folder), with threads working at once.
BuiltTree BuildTree(const std::filesystem::path& root, const TreeShape& shape, int threads);

// A tree shaped like a system's root (about 360,000 folders over twelve
// levels, most holding fewer than eight entries; a few groups of hundreds or
// thousands of packages, like /usr/share/doc or /usr/lib), with the same
// cookie files placed as in BuildTree. The same tree on every run.
BuiltTree BuildRootShapedTree(const std::filesystem::path& root, int threads);

// A folder with count empty subfolders (and nothing else), for timing how the
// walk grows inside one wide folder.
void BuildFlatFolder(const std::filesystem::path& folder, int count);

// Removes root and everything in it, with threads working at once.
void RemoveTree(const std::filesystem::path& root, int threads);

}  // namespace bench
