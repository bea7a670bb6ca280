#pragma once
// What a cut with a non-empty keep list does to one known cookie file: cut
// it whole as without a list, leave it whole, or rewrite it without the
// cookies of the sites that are not kept.

#include <string>
#include <vector>

#include "cutting/keep_list.h"

enum class KeepFate {
    CutWhole,  // no cookie of it is kept: read and deleted as without a list
    Keep,      // left whole: nothing but kept cookies, or a file never rewritten
    Rewrite,   // rewritten without the cookies of the sites not kept
};

struct KeepDecision {
    KeepFate fate = KeepFate::CutWhole;
    std::vector<std::string> removed;  // the site of each cookie that goes, in file order
    std::vector<std::string> kept;     // the site of each cookie that stays, in file order
};

// What a cut with keep does to a file of each kind, as it stands now; nothing
// is changed. A jar or a database is never rewritten when it is a symbolic
// link, has other names (hard links) or is another user's; nor a jar with a
// line longer than the line limit, nor a database whose "-wal" or "-journal"
// is not empty or whose cookie table has a trigger. Such a file is left whole
// when it holds a kept cookie. A record-form file is left whole when it names
// a kept site. Throws Failure when the file cannot be read.
KeepDecision DecideForJar(const std::string& path, const KeepList& keep);
KeepDecision DecideForRecordFile(const std::string& path, const KeepList& keep);
KeepDecision DecideForDatabase(const std::string& path, const KeepList& keep);

// Rewrites the jar at path without the cookie lines of the sites keep does
// not keep; every other line stays byte for byte, with its own line end. The
// new content replaces the old atomically, with the file's mode. Gives the
// sites of the lines taken out, in file order. Throws Failure, the jar
// keeping its old content, when it cannot be read or replaced (a link there
// is not replaced).
std::vector<std::string> RewriteJar(const std::string& path, const KeepList& keep);

// Rewrites the browser database at path without the rows of the sites keep
// does not keep, as database.h does it; the sites of the rows taken out, in
// rowid order. Throws Failure, the database left as it was, when it cannot be
// rewritten or when its browser is found running just before the new file
// would be put in place.
std::vector<std::string> RewriteDatabase(const std::string& path, const KeepList& keep);
