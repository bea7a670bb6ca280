#pragma once
// Removing the paths that a search found more than once.

// Keeps the first of every group of entries of Globals::CookieFiles whose
// paths are equal after conversion to upper case (ASCII letters), spelled as
// it was found; the entries after a removed one close up in their order, and
// CookieFileCount goes down by one per removed entry.
void RemoveRepeatedCookieFiles();
