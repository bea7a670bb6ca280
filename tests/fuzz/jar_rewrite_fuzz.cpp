// A cut that keeps sites, on any Cookies.txt: the first line of the input is
// a site kept beside "example.com", the rest the jar. Whatever the decision,
// it holds for the file: a rewrite takes out exactly the lines of the sites
// not kept, and every other line stays byte for byte, with its own line end.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cutting/cookie_sites.h"
#include "cutting/keep_list.h"
#include "cutting/kept_cookies.h"
#include "fuzz_environment.h"

namespace {

// The lines of text, each with its own end (CR LF, CR or LF), the last one
// maybe with none.
std::vector<std::string> LinesWithEnds(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') {
            continue;
        }
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        }
        lines.emplace_back(text.substr(start, at + 1 - start));
        start = at + 1;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::string WithoutEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    return line;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzing::AsText(data, size);
    const std::size_t firstEnd = input.find('\n');
    const std::string_view site = input.substr(0, firstEnd);
    const std::string_view jar =
        firstEnd == std::string_view::npos ? std::string_view() : input.substr(firstEnd + 1);
    std::vector<std::string> sites{"example.com"};
    if (IsSiteToKeep(site)) {
        sites.emplace_back(site);
    }
    const KeepList keep(sites);
    fuzzing::WriteFile("jar/Cookies.txt", jar);
    const std::string path = "c:\\jar\\Cookies.txt";

    const KeepDecision decision = DecideForJar(path, keep);
    if (decision.fate != KeepFate::Rewrite) {
        return 0;
    }
    const std::vector<std::string> removed = RewriteJar(path, keep);
    fuzzing::Require(removed == decision.removed, "the rewrite takes out what was decided");
    const std::string after = ReadWhole(fuzzing::DriveRoot() + "/jar/Cookies.txt");
    std::size_t at = 0;
    std::size_t taken = 0;
    for (const std::string& line : LinesWithEnds(jar)) {
        const std::optional<std::string> cookie = CookieOfLine(WithoutEnd(line));
        const std::optional<std::string> siteOfLine =
            cookie ? SiteOfTabLine(*cookie) : std::nullopt;
        if (siteOfLine && !keep.Keeps(*siteOfLine)) {
            ++taken;
            continue;
        }
        fuzzing::Require(after.compare(at, line.size(), line) == 0,
                         "every other line stays byte for byte, in its order");
        at += line.size();
    }
    fuzzing::Require(at == after.size(), "nothing is added");
    fuzzing::Require(taken == removed.size(), "one site for each line taken out");
    return 0;
}
