#pragma once
// The lines crumbsweep --list and --cut print, for people and for tools
// (grep, cut, awk, xargs -d '\n'). Their words and layout are fixed: they are
// never translated.
//
// Escapes: tab, CR, LF and backslash are written \t, \r, \n and \\; every
// other byte below 32, byte 127, each byte of a C1 control (U+0080 to U+009F)
// and each byte that is not part of valid UTF-8 is written \xHH (lower-case
// hex); inside a site a blank is written \x20 as well, so that a list of sites
// splits at blanks. Nothing else is changed, so undoing the escapes gives back
// the bytes as they stand in the file or the path, exactly.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A path or any other text, escaped for one line of output.
std::string EscapedText(std::string_view bytes);

// A site, escaped as a text, its blanks too.
std::string EscapedSite(std::string_view bytes);

// One line (no line end) for one file:
//   STATE <tab> PATH <tab> SITES [<tab> KEPT]
// PATH is the native name of the stored path (platform::NativeNameOf),
// escaped. SITES and KEPT are the file's distinct sites in first-seen order,
// each escaped, joined by one blank; kept is given for the states that name
// the sites a file keeps, and only then is the fourth field written.
std::string FileLineText(std::string_view state, const std::string& storedPath,
                         const std::vector<std::string>& sites,
                         const std::vector<std::string>* kept = nullptr);

// The line that closes --cut's output: "N files deleted" ("1 file deleted"),
// followed by ", M rewritten" when M is above 0.
std::string ClosingLineText(int filesDeleted, int filesRewritten);
