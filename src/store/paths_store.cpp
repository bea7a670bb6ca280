// The cookie file list store, Paths.txt in the working directory.
//
// Written form: the header "Crumbsweep" in plain text, then the number of
// paths and one path per line, each scrambled by EncodeLine. Read as well: a
// file without the header, every line a plain path.
//
// A save replaces the file whole (the writer moves a new file over it on
// Close), so a program ended while the scrambler yields, or a failing write,
// leaves the old list in place. A damaged file loads what it can: a path line
// that cannot be unscrambled is passed over, a file that ends after the header
// holds no path, a line longer than the reader's line limit is passed over as
// damaged, and path lines beyond the list's 101 slots are left unread.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/cookie_main_form.h"
#include "app/globals.h"
#include "app/program_box.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "store/store_texts.h"

namespace {

const std::string kHeader = "Crumbsweep";

std::string AsciiUpperCase(std::string text) {
    for (char& character : text) {
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return text;
}

// In any letter case, but not with blanks around it.
bool IsHeader(const std::string& line) {
    return AsciiUpperCase(line) == AsciiUpperCase(kHeader);
}

// The entries in use when the save begins: handlers that run while the
// scrambler yields cannot make the file disagree with its own count line.
std::vector<std::string> ListInUse() {
    std::size_t count =
        Globals::CookieFileCount > 0 ? static_cast<std::size_t>(Globals::CookieFileCount) : 0;
    if (count > Globals::kCookieFileSlots) {
        count = Globals::kCookieFileSlots;
    }
    return std::vector<std::string>(
        Globals::CookieFiles.begin(),
        Globals::CookieFiles.begin() + static_cast<std::ptrdiff_t>(count));
}

// Counts the saves that began writing. A save run by a handler inside another
// save's yields ends first and holds the newer list; the save it interrupted
// then drops its own file, which would put the older list back.
unsigned savesBegun = 0;

void WriteList(std::vector<std::string> paths) {
    const unsigned thisSave = ++savesBegun;
    platform::TextFileWriter writer(Globals::PathsFile);
    writer.WriteLine(kHeader);
    writer.WriteLine(Globals::EncodeLine(std::to_string(paths.size())));
    for (std::string& path : paths) {
        writer.WriteLine(Globals::EncodeLine(std::move(path)));
    }
    if (savesBegun != thisSave) {
        return;  // the writer discards its new file
    }
    writer.Close();
}

void ReportUnsavedList(const platform::Failure& failure) {
    ProgramBox(platform::Shown(store_texts::kListUnsaved, {Globals::PathsFile, failure.what()}));
}

// Appends the path lines after the first line, passing over empty lines,
// lines too long to be read whole and lines that cannot be unscrambled. Stops
// when every slot is taken.
void ReadPathLines(platform::TextFileReader& reader) {
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (line.empty() || reader.LastLineCut()) {
            continue;
        }
        std::string path;
        try {
            path = Globals::DecodeLine(std::move(line));
        } catch (const platform::Failure&) {
            continue;  // a damaged line: the others still load
        }
        if (!Globals::AppendCookieFile(path)) {
            return;
        }
    }
}

void ReadList(platform::TextFileReader& reader) {
    if (reader.AtEnd()) {
        return;
    }
    const std::string firstLine = reader.ReadLine();
    const bool damaged = reader.LastLineCut();  // neither the header nor a path
    if (!damaged && IsHeader(firstLine)) {
        Globals::Scrambled = true;
        if (!reader.AtEnd()) {
            reader.ReadLine();  // the count line is written but never used
        }
    } else if (!damaged && !Globals::AppendCookieFile(firstLine)) {
        return;  // the plain form: its first line is a path, even when empty
    }
    ReadPathLines(reader);
}

// The path lines of a list file: every non-empty line after the header and
// its count line, or every line of the plain form (its first even when empty).
std::size_t CountPathLines(platform::TextFileReader& reader) {
    const std::string firstLine = reader.ReadLine();
    std::size_t count = 0;
    if (!reader.LastLineCut() && IsHeader(firstLine)) {
        if (!reader.AtEnd()) {
            reader.ReadLine();
        }
    } else {
        count = 1;
    }
    while (!reader.AtEnd()) {
        count += !reader.ReadLine().empty() || reader.LastLineCut();
    }
    return count;
}

}  // namespace

namespace Globals {

void SavePaths() {
    if (CookieFileCount <= 0) {
        return;
    }
    Scrambled = true;
    try {
        WriteList(ListInUse());
    } catch (const platform::Failure& failure) {
        ReportUnsavedList(failure);
    }
    MainForm().ShowNumberFound();
}

bool LoadPaths() {
    if (!FileReadable(PathsFile)) {
        return false;
    }
    try {
        platform::TextFileReader reader(PathsFile);
        ReadList(reader);
        reader.Close();
    } catch (const platform::Failure&) {
        // The file could not be read to its end: what was read before stays.
    }
    return CookieFileCount > 0;
}

std::optional<std::string> WhyListUnusable() {
    if (!platform::PathExists(PathsFile)) {
        return std::nullopt;
    }
    try {
        platform::TextFileReader reader(PathsFile);
        if (reader.AtEnd()) {
            return std::nullopt;
        }
        const std::size_t pathLines = CountPathLines(reader);
        reader.Close();
        if (pathLines == 0) {
            return std::nullopt;
        }
        return platform::Shown(
            pathLines == 1 ? store_texts::kOnePathLineUnloaded : store_texts::kPathLinesUnloaded,
            {std::to_string(pathLines)});
    } catch (const platform::Failure& failure) {
        return std::string(failure.what());
    }
}

}  // namespace Globals
