/*
 * Holds the user's list of sites and answers whether a cookie's site falls under one of them. Two
 * containers change together: sites_ keeps the given spelling and order for saving, and folded_
 * holds the same entries in the form used for lookup. Reading filters lines through IsSiteToKeep
 * and hands them to the constructor, which goes through Add and so drops repeats.
 */
#include "cutting/keep_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/failure.h"
#include "platform/files.h"

namespace {

// Far beyond any list a user keeps; a bound on what a stray file can cost.
constexpr std::size_t kMostBytesRead = 1024 * 1024;

// A site as Keeps compares it: ASCII letters folded, one leading "." gone.
std::string Folded(std::string_view site) {
    if (site.starts_with('.')) {
        site.remove_prefix(1);
    }
    std::string folded(site);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

// The length of the UTF-8 sequence that lead begins; 0 for a byte that
// cannot begin one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // Tested before the loop so that it can't read past the end: 0xE2 as the last byte needs
        // three and is refused here.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        if (length > 1) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // The lead byte alone can't rule these out: E0 80 is overlong, ED A0 starts a
            // surrogate, and F4 90 lies above U+10FFFF.
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The whole lines within the first kMostBytesRead bytes; a line that goes on
// beyond them ends the reading.
std::vector<std::string> ReadSites(const std::string& path) {
    std::vector<std::string> sites;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    std::size_t left = kMostBytesRead;
    while (left > 0 && !reader.AtEnd()) {
        const std::string line = reader.ReadLineUpTo(left);
        if (reader.LastLineCut()) {
            break;
        }
        if (IsSiteToKeep(line)) {
            sites.push_back(line);
        }
        // Line ends count too, so blank lines also use up the bound; min keeps the unsigned count
        // from wrapping below zero.
        left -= std::min(left, line.size() + reader.LastLineEnd().size());
    }
    reader.Close();
    return sites;
}

}  // namespace

bool IsSiteToKeep(std::string_view text) {
    return !text.empty() && text.size() <= kLongestKeptSite &&
           text.find_first_of(" \t") == std::string_view::npos && IsValidUtf8(text);
}

KeepList::KeepList(const std::vector<std::string>& sites) {
    for (const std::string& site : sites) {
        Add(site);
    }
}

KeepList KeepList::Read(const std::string& path) {
    if (path.empty()) {
        return KeepList();
    }
    // A failure partway through also drops the sites already read: the list is then empty, not
    // partial.
    try {
        return KeepList(ReadSites(path));
    } catch (const platform::Failure&) {
        return KeepList();
    }
}

bool KeepList::Keeps(std::string_view site) const {
    if (folded_.empty()) {
        return false;
    }
    const std::string folded = Folded(site);
    // Looks up the whole name, then what follows each dot: "a.b.com", "b.com", "com". Starting
    // only after a dot keeps "notb.com" from matching "b.com".
    for (std::size_t from = 0;; ++from) {
        if (folded_.count(folded.substr(from)) != 0) {
            return true;
        }
        from = folded.find('.', from);
        if (from == std::string::npos) {
            return false;
        }
    }
}

bool KeepList::Add(const std::string& site) {
    // The folded form decides: after ".example.com", "Example.com" is refused and the first
    // spelling stays. Inserting first means sites_ grows only with folded_.
    if (!folded_.insert(Folded(site)).second) {
        return false;
    }
    sites_.push_back(site);
    return true;
}

void KeepList::Remove(std::size_t index) {
    if (index >= sites_.size()) {
        return;
    }
    sites_.erase(sites_.begin() + static_cast<std::ptrdiff_t>(index));
    // Rebuilt from the sites left, so that both containers again hold the same entries.
    folded_.clear();
    for (const std::string& site : sites_) {
        folded_.insert(Folded(site));
    }
}

void KeepList::Save(const std::string& path) const {
    platform::TextFileWriter writer(path);
    for (const std::string& site : sites_) {
        writer.WriteLine(site);
    }
    writer.Close();
}
