#include "cutting/cookie_sites.h"

#include <algorithm>
#include <cstddef>

#include "platform/failure.h"
#include "platform/files.h"

namespace {

// How much of a record-form file is read and decoded: far beyond any real
// record file, and a bound on what a huge one can cost, in memory and in time
// (a file of nothing but line ends is read no further either).
constexpr std::size_t kRecordTextLimit = 16 * 1024 * 1024;

// curl, wget and Python write an HttpOnly cookie as an ordinary cookie line
// behind this prefix, which would otherwise make it a comment.
constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// Where key (in lower case) first stands in text at or after from, in any
// ASCII letter case; npos when nowhere. The text is not copied.
std::size_t FindIgnoringCase(std::string_view text, std::string_view key, std::size_t from) {
    if (from > text.size()) {
        return std::string_view::npos;
    }
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), key.begin(),
                    key.end(), [](char c, char k) { return AsciiLower(c) == k; });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The site of one domain value h (the text after "domain=" up to and including
// the next "="): cut after the last "." and up to three characters following
// it (the first three characters when h has no "."), and "www" put before a
// leading ".". Positions are std::size_t, so a value of any length decodes.
std::string SiteOfDomainValue(std::string_view value) {
    const std::size_t lastDot = value.rfind('.');
    const std::size_t kept = lastDot == std::string_view::npos ? 3 : lastDot + 4;
    std::string site(value.substr(0, std::min(kept, value.size())));
    if (!site.empty() && site.front() == '.') {
        site.insert(0, "www");
    }
    return site;
}

}  // namespace

std::optional<std::string> CookieOfLine(std::string line) {
    if (line.starts_with(kHttpOnlyPrefix)) {
        line.erase(0, kHttpOnlyPrefix.size());
    }
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    return line;
}

bool ContainsDomainKey(std::string_view text) {
    return FindIgnoringCase(text, "domain", 0) != std::string_view::npos;
}

std::optional<std::string> SiteOfTabLine(const std::string& line) {
    const std::size_t firstDot = line.find('.');
    const std::size_t searchFrom = firstDot == std::string::npos ? 0 : firstDot + 1;
    const std::size_t tab = line.find('\t', searchFrom);
    if (tab == std::string::npos) {
        return std::nullopt;
    }
    std::string_view trimmed = TrimSpaces(std::string_view(line).substr(0, tab));
    if (!trimmed.empty() && trimmed.front() == '.') {
        trimmed.remove_prefix(1);
    }
    return std::string(trimmed);
}

// Every site of this form is in lower case; only the site is lowered, never
// the whole text.
std::vector<std::string> SitesOfRecordText(std::string_view text) {
    static constexpr std::string_view kKey = "domain=";
    std::vector<std::string> sites;
    for (std::size_t key = FindIgnoringCase(text, kKey, 0); key != std::string_view::npos;
         key = FindIgnoringCase(text, kKey, key + kKey.size())) {
        const std::size_t valueStart = key + kKey.size();
        const std::size_t equals = text.find('=', valueStart);
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view()
                                           : text.substr(valueStart, equals + 1 - valueStart);
        sites.push_back(AsciiLowerCopy(SiteOfDomainValue(value)));
    }
    return sites;
}

// Each line end counts as one character of the limit.
std::string ReadRecordText(const std::string& path, bool& inPart) {
    std::string text;
    platform::TextFileReader reader(path);
    std::size_t left = kRecordTextLimit;
    try {
        while (!reader.AtEnd()) {
            if (left == 0) {
                inPart = true;
                break;
            }
            const std::string line = reader.ReadLineUpTo(left);
            text += line;
            if (reader.LastLineCut()) {
                inPart = true;
                break;
            }
            left -= std::min(left, line.size() + 1);
        }
    } catch (const platform::Failure&) {
        // What was read until then is decoded all the same.
    }
    reader.Close();
    return text;
}
