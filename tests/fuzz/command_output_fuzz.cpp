// The escapes of --list and --cut: whatever bytes a path or a site holds, the
// escaped text holds no control byte, no C1 control and nothing but valid
// UTF-8; a site holds no blank; and undoing the escapes gives the bytes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cutting/command_output.h"
#include "fuzz_environment.h"

namespace {

// Takes lower-case digits only, so 'A' to 'F' fail like any other character. Require ends the
// program there, and the last return only gives the function a value on every path.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    fuzzing::Require(false, "\\x is followed by two lower-case hex digits");
    return 0;
}

// Reads the escapes back strictly: a backslash that starts no known escape fails instead of being
// copied. The four characters \x1b, for example, become the one byte 1 * 16 + 11 = 27.
std::string Unescaped(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        fuzzing::Require(i + 1 < text.size(), "no escape is cut short");
        const char code = text[++i];
        if (code == 'x') {
            // Here i stands on the x, so i + 1 and i + 2 must both lie inside the text before the
            // digits are read.
            fuzzing::Require(i + 2 < text.size(), "\\x has two digits");
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        fuzzing::Require(code == 't' || code == 'r' || code == 'n' || code == '\\',
                         "only \\t, \\r, \\n, \\\\ and \\xHH are written");
        bytes += code == 't' ? '\t' : code == 'r' ? '\r' : code == 'n' ? '\n' : '\\';
    }
    return bytes;
}

// Valid UTF-8 with no control byte, no byte 127 and no C1 control.
void RequireSafe(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        fuzzing::Require(lead >= 32 && lead != 127, "no control byte is written raw");
        // Bytes 0x80 to 0xc1 also get length 2 here; the lead check that follows refuses them
        // before the length is used.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        fuzzing::Require(lead < 0x80 || (lead >= 0xc2 && lead <= 0xf4), "a valid lead byte");
        fuzzing::Require(i + length <= text.size(), "no sequence is cut short");
        // Drops the length marker from the lead byte: the mask is 0x1f, 0x0f or 0x07 for lengths
        // 2, 3 and 4.
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            fuzzing::Require((next & 0xc0) == 0x80, "continuation bytes follow their lead");
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by length, so entry 0 is never used. The bytes 0xe0 0x80 0xaf decode to 0x2f,
        // which is below 0x800 and fails.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        fuzzing::Require(code >= smallest[length], "no overlong form");
        fuzzing::Require(code < 0xd800 || code > 0xdfff, "no surrogate");
        fuzzing::Require(code <= 0x10ffff, "no code point above U+10FFFF");
        // Only the decoded value shows a C1 control: 0xc2 0x9b passes every byte check above, yet
        // gives (2 << 6) | 0x1b = 0x9b.
        fuzzing::Require(code < 0x80 || code > 0x9f, "no C1 control is written raw");
        i += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::AsText(data, size);
    const std::string text = EscapedText(bytes);
    const std::string site = EscapedSite(bytes);
    RequireSafe(text);
    RequireSafe(site);
    fuzzing::Require(site.find(' ') == std::string::npos, "a site holds no blank");
    fuzzing::Require(Unescaped(text) == bytes, "a text's escapes undo exactly");
    fuzzing::Require(Unescaped(site) == bytes, "a site's escapes undo exactly");
    return 0;
}
