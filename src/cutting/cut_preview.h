#pragma once
// What a cut pass would do if it ran now, found without deleting anything;
// and the states in which --list and --cut report each file.

#include <string>
#include <vector>

class CookieMainForm;

enum class PreviewState {
    Cut,         // read for its sites, then deleted
    Delete,      // a ".dat" file of the browser cookie folder: deleted, not read
    Missing,     // nothing there (or a file the pass would have deleted before)
    Unreadable,  // passed over, or where the pass would stop on its failure path
    Pattern,     // a stored wildcard pattern, which names no single file
    Rewrite,     // the cookies of sites are taken out, those of kept sites stay
    Keep,        // left whole: it holds cookies of kept sites (sites stays empty)
    InUse,       // a store a running browser holds, where the pass would stop
    Failed,      // (a pass that ran) read, but could not be deleted: the pass stopped there
};

struct PreviewLine {
    PreviewState state;
    std::string path;
    std::vector<std::string> sites;
    std::vector<std::string> kept;  // Rewrite and Keep: the sites whose cookies stay
};

// The browser cookie folder's files the folder phase would delete (only when
// it holds a ".txt" file), then every known cookie file, in the pass's order,
// up to the file where the pass would take its failure path (the last line,
// Unreadable, or InUse for a store a running browser holds): the pass handles
// none after it.
// The sites of known files come from the pass's own readers, which append
// them to form's domain list as they always do; nothing is deleted. The keep
// list is read anew, as a pass reads it.
std::vector<PreviewLine> PreviewCutPass(CookieMainForm& form);

// "cut", "delete", "missing", "unreadable", "pattern", "rewrite", "keep", "in-use",
// "failed".
const char* PreviewStateName(PreviewState state);

// Why the stored-file phase passes over a known cookie file that FileReadable
// refused: Pattern for a stored wildcard, Missing when nothing stands at the
// path, else Unreadable.
PreviewState PassedOverState(const std::string& path);
