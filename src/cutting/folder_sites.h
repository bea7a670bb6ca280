#pragma once
// The browser cookie folder and the site each of its ".txt" files names: the
// cut pass cuts them, the list command shows them.

#include <optional>
#include <string>

inline const std::string kBrowserCookieFolder = R"(c:\windows\cookies\)";

// The path of a name listed in the folder. Throws Failure for a name holding a
// separator: the path would name another file, which is not to be deleted.
std::string PathInCookieFolder(const std::string& name);

// The site a ".txt" file of the folder gives, or nothing. A record file (a
// name whose 7th character is "~") names it in the third line of its record;
// any other by the name up to its first ".". A record too long to be read
// whole names none and sets readInPart. Throws Failure when a record file
// cannot be read (an empty one has no first line).
std::optional<std::string> SiteOfFolderTextFile(const std::string& name, bool& readInPart);
