#include "cutting/folder_sites.h"

#include <cstddef>
#include <utility>

#include "platform/failure.h"
#include "platform/files.h"

namespace {

bool IsRecordFileName(const std::string& name) {
    return name.size() >= 7 && name[6] == '~';
}

// The first line, or nothing when it is longer than the line limit (the rest
// of such a line is not read: nothing after it is wanted).
std::optional<std::string> FirstLineOf(const std::string& path) {
    platform::TextFileReader reader(path);
    std::string line = reader.ReadLineUpTo(platform::kLineLimit);
    const bool whole = !reader.LastLineCut();
    reader.Close();
    return whole ? std::optional<std::string>(std::move(line)) : std::nullopt;
}

// A record file holds its record in its first line, the record's own lines
// separated by lone line feeds; the third of them names the site. A record
// too long to be read whole names none.
std::optional<std::string> SiteOfRecordFile(const std::string& path, bool& readInPart) {
    const std::optional<std::string> firstLine = FirstLineOf(path);
    if (!firstLine) {
        readInPart = true;
        return std::nullopt;
    }
    const std::string& record = *firstLine;
    const std::size_t first = record.find('\n');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t second = record.find('\n', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t third = record.find('\n', second + 1);
    if (third == std::string::npos) {
        return std::nullopt;
    }
    return record.substr(second + 1, third - second - 1);
}

std::string SiteOfFileName(const std::string& name) {
    return name.substr(0, name.find('.'));
}

}  // namespace

std::string PathInCookieFolder(const std::string& name) {
    if (name.find_first_of("\\/") != std::string::npos) {
        throw platform::Failure("a listed name holds a path separator: " + name);
    }
    return kBrowserCookieFolder + name;
}

std::optional<std::string> SiteOfFolderTextFile(const std::string& name, bool& readInPart) {
    const std::string path = PathInCookieFolder(name);
    return IsRecordFileName(name) ? SiteOfRecordFile(path, readInPart) : SiteOfFileName(name);
}
