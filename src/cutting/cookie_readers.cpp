// The cookie file readers: turn a cookie file into site entries of the domain
// list. Two text forms exist: the tab-separated form (one cookie per line, the
// site in the first field; lines end at CR, CR LF or LF) and the record form
// (one text in which every site follows a "domain=" key; its lines, ended by
// CR or CR LF, are joined with nothing between).
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/cookie_main_form.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

bool IsTabSeparatedPath(const std::string& path) {
    return path.size() >= 3 &&
           AsciiLowerCopy(std::string_view(path).substr(path.size() - 3)) == "txt";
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

bool ContainsDomainKey(const std::string& text) {
    return AsciiLowerCopy(text).find("domain") != std::string::npos;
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

void DecodeRecordText(platform::ListBox& list, const std::string& text) {
    static constexpr std::string_view kKey = "domain=";
    const std::string lowered = AsciiLowerCopy(text);
    const std::string_view all(lowered);
    for (std::size_t key = all.find(kKey); key != std::string_view::npos;
         key = all.find(kKey, key + kKey.size())) {
        const std::size_t valueStart = key + kKey.size();
        const std::size_t equals = all.find('=', valueStart);
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view()
                                           : all.substr(valueStart, equals + 1 - valueStart);
        list.AddItem(SiteOfDomainValue(value));
    }
}

bool ReadTabSeparatedFile(CookieMainForm& form, const std::string& path) {
    bool handedOver = false;
    platform::TextFileReader reader(path, platform::LineEnds::AnyBreak);
    while (!reader.AtEnd()) {
        if (const std::optional<std::string> cookie = CookieOfLine(reader.ReadLine())) {
            form.DecodeAndDisplay(*cookie, true);
            handedOver = true;
        }
    }
    reader.Close();
    return handedOver;
}

bool ReadRecordFile(CookieMainForm& form, const std::string& path) {
    std::string text;
    {
        platform::TextFileReader reader(path);
        try {
            while (!reader.AtEnd()) {
                text += reader.ReadLine();
            }
        } catch (const platform::Failure&) {
            // A read failure only ends the reading; what was read is decoded.
        }
        reader.Close();
    }
    if (!ContainsDomainKey(text)) {
        return false;
    }
    form.DecodeAndDisplay(text, false);
    return true;
}

}  // namespace

bool CookieMainForm::ReadAndDisplayData(const std::string& CookieFile) {
    return IsTabSeparatedPath(CookieFile) ? ReadTabSeparatedFile(*this, CookieFile)
                                          : ReadRecordFile(*this, CookieFile);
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
