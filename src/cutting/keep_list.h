#pragma once
// The sites whose cookies a cut keeps: Keep.txt in the data folder, beside
// Paths.txt, one site a line (UTF-8). An empty list (the default) cuts whole
// files, as the program always has.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

inline const std::string kKeepFileName = "Keep.txt";

// The longest line taken as a site; a longer one is damaged and passed over.
inline constexpr std::size_t kLongestKeptSite = 1024;

// Whether text can be kept at all: a name without blanks or tabs, not empty,
// in UTF-8 and no longer than kLongestKeptSite (what Keep.txt can hold).
bool IsSiteToKeep(std::string_view text);

class KeepList {
  public:
    KeepList() = default;
    explicit KeepList(const std::vector<std::string>& sites);

    // The list in path as it stands now. A missing, empty or unreadable file
    // gives an empty list; a line that IsSiteToKeep refuses is passed over
    // (damaged). At most
    // the first MiB of the file is read. Never throws.
    static KeepList Read(const std::string& path);

    bool Empty() const { return sites_.empty(); }
    const std::vector<std::string>& Sites() const { return sites_; }

    // Whether a cookie of site (as the readers take it out of its file) is
    // kept: site is a kept entry or ends in "." and one, ASCII letter case
    // ignored, a leading "." on either side too.
    bool Keeps(std::string_view site) const;

    // Adds site unless the list already keeps exactly it (as Keeps compares);
    // true when it was added. site must pass IsSiteToKeep.
    bool Add(const std::string& site);
    void Remove(std::size_t index);

    // Writes the list whole to path (atomic; an existing file keeps its mode,
    // a new one is made 0600). Throws Failure.
    void Save(const std::string& path) const;

  private:
    std::vector<std::string> sites_;
    std::unordered_set<std::string> folded_;  // each site as Keeps compares it
};
