/*
 * Compares names with one another and with "*" patterns, taking ASCII letters of either case as
 * equal. A pattern list is cut at ";" and each pattern at "*" by the same splitter, whose parts
 * are views into the caller's text and must not outlive it. A name is tested at both ends first,
 * and only what lies between is searched.
 */
#include "platform/wildcard.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

// Bytes outside A to Z pass unchanged, so letters beyond ASCII match only in their exact form,
// whatever the locale.
unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool SameIgnoringCase(char a, char b) {
    return Folded(a) == Folded(b);
}

// Knuth-Morris-Pratt search ignoring ASCII case: linear in text and needle, so
// that no pattern can make matching slow.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Neighbouring stars ("a**b") give an empty piece: it is found at once and moves nothing. The
    // loops below need at least one character in needle[k].
    if (needle.empty()) {
        return from;
    }
    // fallback[i] is the length of the longest shorter beginning of the needle that also ends at
    // i: "abab" gives 0, 0, 1, 2. After a mismatch the search resumes from there and never steps
    // back in the text.
    std::vector<std::size_t> fallback(needle.size(), 0);
    for (std::size_t i = 1, k = 0; i < needle.size(); ++i) {
        while (k > 0 && !SameIgnoringCase(needle[i], needle[k])) {
            k = fallback[k - 1];
        }
        if (SameIgnoringCase(needle[i], needle[k])) {
            ++k;
        }
        fallback[i] = k;
    }
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && !SameIgnoringCase(text[i], needle[k])) {
            k = fallback[k - 1];
        }
        if (SameIgnoringCase(text[i], needle[k])) {
            ++k;
        }
        if (k == needle.size()) {
            return i + 1 - needle.size();
        }
    }
    return std::string_view::npos;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find(separator, begin)) != std::string_view::npos;
         begin = end + 1) {
        parts.push_back(text.substr(begin, end - begin));
    }
    // The rest is added even when empty, so there is at least one part: "a*" gives "a" and "".
    parts.push_back(text.substr(begin));
    return parts;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameIgnoringCase);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return Folded(a[i]) < Folded(b[i]);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Texts that differ only in case are ordered by their bytes, "A" (65) before "a" (97), so only
    // identical texts count as equivalent.
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return false;
}

// The pieces between the stars: the first must begin the name, the last must
// end it, and those between are found left to right, each as early as it can
// be, which is enough when "*" is the only wildcard.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    const std::vector<std::string_view> pieces = Split(pattern, '*');
    if (pieces.size() == 1) {
        return EqualsIgnoringCase(pattern, name);
    }
    const std::string_view first = pieces.front();
    const std::string_view last = pieces.back();
    // The two ends may not overlap: "ab*ba" needs four characters and so refuses "aba". The size
    // test also keeps the subtraction below from wrapping.
    if (name.size() < first.size() + last.size() ||
        !EqualsIgnoringCase(first, name.substr(0, first.size())) ||
        !EqualsIgnoringCase(last, name.substr(name.size() - last.size()))) {
        return false;
    }
    const std::string_view between =
        name.substr(first.size(), name.size() - first.size() - last.size());
    std::size_t position = 0;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        position = FindIgnoringCase(between, pieces[i], position);
        if (position == std::string_view::npos) {
            return false;
        }
        // The next piece starts after this one, so no character is used twice: "*a*a*" refuses
        // "a".
        position += pieces[i].size();
    }
    return true;
}

bool MatchesAnyPattern(std::string_view patternList, std::string_view name) {
    const std::vector<std::string_view> patterns = Split(patternList, ';');
    return std::any_of(patterns.begin(), patterns.end(),
                       [name](std::string_view pattern) { return MatchesWildcard(pattern, name); });
}

}  // namespace platform
