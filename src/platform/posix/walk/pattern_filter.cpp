/*
 * Splits a semicolon-separated list once into pieces, each with a few facts worked out in advance.
 * Matches uses them to turn names away by length and end characters, and asks the full wildcard
 * match only for what is left. MatchingNames runs a folder's listing through such a filter and
 * sorts the result.
 */
#include "platform/posix/walk/pattern_filter.h"

#include <algorithm>
#include <utility>

#include "platform/wildcard.h"

namespace platform::posix {

namespace {

unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

PatternFilter::PatternFilter(std::string_view list) {
    for (std::size_t begin = 0;;) {
        const std::size_t end = list.find(';', begin);
        Add(list.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos) {
            break;
        }
        begin = end + 1;
    }
}

bool PatternFilter::Matches(std::string_view name) const {
    for (const Piece& piece : pieces_) {
        // For "*.txt" fixedLength is 4, so "abc" is ruled out here; without a star the lengths
        // must be equal. It also keeps an empty name from reaching front() and back() below, as a
        // piece with a first or last character has a fixedLength of at least 1.
        if (piece.hasStar ? name.size() < piece.fixedLength : name.size() != piece.fixedLength) {
            continue;
        }
        if ((piece.first != 0 && Folded(name.front()) != piece.first) ||
            (piece.last != 0 && Folded(name.back()) != piece.last)) {
            continue;
        }
        if (MatchesWildcard(piece.pattern, name)) {
            return true;
        }
    }
    return false;
}

void PatternFilter::Add(std::string_view pattern) {
    Piece piece;
    piece.pattern = std::string(pattern);
    piece.fixedLength =
        pattern.size() - static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), '*'));
    piece.hasStar = piece.fixedLength != pattern.size();
    if (!pattern.empty() && pattern.front() != '*') {
        piece.first = Folded(pattern.front());
    }
    if (!pattern.empty() && pattern.back() != '*') {
        piece.last = Folded(pattern.back());
    }
    pieces_.push_back(std::move(piece));
}

std::vector<std::string> MatchingNames(const Listing& listing, const PatternFilter& filter) {
    std::vector<std::string> names;
    listing.ForEachFile([&](std::string_view name) {
        if (filter.Matches(name)) {
            names.emplace_back(name);
        }
    });
    // Databases are added whatever the patterns say.
    listing.ForEachDatabase([&](std::string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); });
    return names;
}

}  // namespace platform::posix
