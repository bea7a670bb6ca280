#pragma once
// How the readers take sites out of the two text forms of cookie file, for
// the readers themselves and for the cut that keeps some sites' cookies.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cookie text of one tab-separated line: the line without its HttpOnly
// prefix; nothing for an empty line or a comment.
std::optional<std::string> CookieOfLine(std::string line);

// The site of one tab-separated cookie: the text before the first tab that
// follows its first "." (or, with no ".", the first tab at all), spaces
// trimmed and one leading "." removed. Nothing when there is no such tab.
std::optional<std::string> SiteOfTabLine(const std::string& line);

// Whether a record text holds "domain" in any letter case (it is decoded).
bool ContainsDomainKey(std::string_view text);

// The sites of a record text, one per "domain=", in lower case.
std::vector<std::string> SitesOfRecordText(std::string_view text);

// A record file's text: its lines joined with nothing between, from at most
// 16 MiB of it; inPart is set when more was there. A read failure only ends
// the reading. Throws Failure when the file cannot be opened.
std::string ReadRecordText(const std::string& path, bool& inPart);
