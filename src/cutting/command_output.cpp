/*
 * Turns paths, sites and counts into lines of text that can be split again. FileLineText puts tabs
 * between its fields and blanks between sites; paths and sites pass through Escaped first, so a
 * tab or line feed inside a name cannot pass for a separator. Escaped walks the bytes once,
 * handling ASCII singly and copying valid UTF-8 whole, except for C1 controls, which it writes in
 * hex like invalid bytes.
 */
#include "cutting/command_output.h"

#include <set>

#include "platform/files.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Two digits even for small values, so an escape has a fixed length: byte 7 gives \x07.
void AppendHexEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0f];
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the valid UTF-8 sequence that begins at bytes[at], or 0 when
// none begins there (overlong forms, surrogates and code points above
// U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
    // Without the cast, a signed char above 0x7f would be negative and fail the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range the second byte must lie in
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The raised minimum after 0xe0 shuts out overlong forms, the lowered maximum after 0xed
        // surrogates. So e0 80 80 gives 0, since 0x80 is below 0xa0.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size test must come first: it keeps byte(1) from reading past the end when a sequence is
    // cut short.
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

// U+0080 to U+009F, in UTF-8 0xc2 followed by 0x80 to 0x9f.
bool IsC1Control(std::string_view sequence) {
    // The second byte needs no lower bound here, because Utf8SequenceLength has already required
    // at least 0x80.
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xc2 &&
           static_cast<unsigned char>(sequence[1]) <= 0x9f;
}

void AppendAsciiEscaped(std::string& out, unsigned char byte, bool escapeBlank) {
    switch (byte) {
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        // Doubled so that a backslash in the name itself cannot be read as the start of an escape.
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    if (byte < 32 || byte == 127 || (escapeBlank && byte == ' ')) {
        AppendHexEscape(out, byte);
    } else {
        out += static_cast<char>(byte);
    }
}

std::string Escaped(std::string_view bytes, bool escapeBlank) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            AppendAsciiEscaped(out, byte, escapeBlank);
            ++at;
            continue;
        }
        // A length of 0 still consumes one byte, so the loop advances and the next byte is judged
        // afresh: ff 41 becomes \xffA, while the valid C1 control c2 85 becomes \xc2\x85.
        const std::size_t length = Utf8SequenceLength(bytes, at);
        const std::string_view sequence = bytes.substr(at, length);
        if (length == 0 || IsC1Control(sequence)) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) {
                AppendHexEscape(out, static_cast<unsigned char>(bytes[at + i]));
            }
            at += length == 0 ? 1 : length;
        } else {
            out += sequence;
            at += length;
        }
    }
    return out;
}

std::string JoinedDistinctSites(const std::vector<std::string>& sites) {
    std::string joined;
    // The views point into sites, which must stay unchanged while the set lives. Duplicates are
    // compared before escaping, and the first one keeps its place: a, b, a gives "a b".
    std::set<std::string_view> seen;
    for (const std::string& site : sites) {
        if (!seen.insert(site).second) {
            continue;
        }
        // The current site is already in the set, so a size of 1 means it is the first.
        if (seen.size() > 1) {
            joined += ' ';
        }
        joined += EscapedSite(site);
    }
    return joined;
}

}  // namespace

std::string EscapedText(std::string_view bytes) {
    return Escaped(bytes, false);
}

std::string EscapedSite(std::string_view bytes) {
    return Escaped(bytes, true);
}

std::string FileLineText(std::string_view state, const std::string& storedPath,
                         const std::vector<std::string>& sites,
                         const std::vector<std::string>* kept) {
    std::string line(state);
    line += '\t';
    line += EscapedText(platform::NativeNameOf(storedPath));
    line += '\t';
    line += JoinedDistinctSites(sites);
    // Null leaves the field out; an empty list still adds its tab, with nothing after it.
    if (kept != nullptr) {
        line += '\t';
        line += JoinedDistinctSites(*kept);
    }
    return line;
}

std::string ClosingLineText(int filesDeleted, int filesRewritten) {
    // For 1 and 2 the line reads "1 file deleted, 2 rewritten"; for 0 and 0, "0 files deleted".
    std::string line =
        std::to_string(filesDeleted) + (filesDeleted == 1 ? " file deleted" : " files deleted");
    if (filesRewritten > 0) {
        line += ", " + std::to_string(filesRewritten) + " rewritten";
    }
    return line;
}
