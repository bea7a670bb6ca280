// The cookie file readers: turn a cookie file into site entries of the domain
// list. Two text forms exist: the tab-separated form (one cookie per line, the
// site in the first field; lines end at CR, CR LF or LF) and the record form
// (one text in which every site follows a "domain=" key; its lines, ended by
// CR or CR LF, are joined with nothing between). Which reader a file gets is
// its kind's choice (cookie_kinds.h).
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/cookie_main_form.h"
#include "cutting/cookie_kinds.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

// How much of a record-form file is read and decoded: far beyond any real
// record file, and a bound on what a huge one can cost, in memory and in time
// (a file of nothing but line ends is read no further either).
constexpr std::size_t kRecordTextLimit = 16 * 1024 * 1024;

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// curl, wget and Python write an HttpOnly cookie as an ordinary cookie line
// behind this prefix, which would otherwise make it a comment.
constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

// The cookie text of one tab-separated line: the line without its HttpOnly
// prefix; nothing for an empty line or a comment.
std::optional<std::string> CookieOfLine(std::string line) {
    if (line.starts_with(kHttpOnlyPrefix)) {
        line.erase(0, kHttpOnlyPrefix.size());
    }
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    return line;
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

bool ContainsDomainKey(const std::string& text) {
    return FindIgnoringCase(text, "domain", 0) != std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The site of one tab-separated line: the text before the first tab that
// follows the line's first "." (or, with no ".", the first tab at all).
// Nothing when there is no such tab.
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

// Every entry of this form is in lower case; only the site is lowered, never
// the whole text.
void DecodeRecordText(platform::ListBox& list, std::string_view text) {
    static constexpr std::string_view kKey = "domain=";
    for (std::size_t key = FindIgnoringCase(text, kKey, 0); key != std::string_view::npos;
         key = FindIgnoringCase(text, kKey, key + kKey.size())) {
        const std::size_t valueStart = key + kKey.size();
        const std::size_t equals = text.find('=', valueStart);
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view()
                                           : text.substr(valueStart, equals + 1 - valueStart);
        list.AddItem(AsciiLowerCopy(SiteOfDomainValue(value)));
    }
}

// A cookie line longer than the line limit counts as handed over (the file
// held a cookie) but gives no entry: its site cannot be told from a part.
}  // namespace

CookieReading ReadCookieJar(CookieMainForm& form, const std::string& path) {
    CookieReading reading;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    while (!reader.AtEnd()) {
        const std::optional<std::string> cookie = CookieOfLine(reader.ReadLine());
        if (!cookie) {
            continue;
        }
        reading.handedOver = true;
        if (reader.LastLineCut()) {
            reading.inPart = true;
            continue;
        }
        form.DecodeAndDisplay(*cookie, true);
    }
    reader.Close();
    return reading;
}

namespace {

// The record text: the file's lines joined with nothing between, read from
// at most kRecordTextLimit characters of the file, each line end counting as
// one. A read failure only ends the reading.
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

}  // namespace

CookieReading ReadRecordFile(CookieMainForm& form, const std::string& path) {
    CookieReading reading;
    const std::string text = ReadRecordText(path, reading.inPart);
    if (ContainsDomainKey(text)) {
        form.DecodeAndDisplay(text, false);
        reading.handedOver = true;
    }
    return reading;
}

bool CookieMainForm::ReadAndDisplayData(const std::string& CookieFile) {
    const CookieReading reading = KindOfStoredPath(CookieFile).read(*this, CookieFile);
    if (reading.inPart) {
        ++FilesReadInPart;
    }
    return reading.handedOver;
}

void CookieMainForm::DecodeAndDisplay(const std::string& LineOfCookie, bool IsNetscape) {
    if (!IsNetscape) {
        DecodeRecordText(TempFileList, LineOfCookie);
        return;
    }
    try {
        if (const std::optional<std::string> site = SiteOfTabLine(LineOfCookie)) {
            TempFileList.AddItem(*site);
        }
    } catch (const platform::Failure&) {
        // A line that cannot be handled gives no entry; the next line goes on.
    }
}
