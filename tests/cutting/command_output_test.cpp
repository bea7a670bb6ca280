// The lines of --list and --cut: every byte that could act on a terminal or
// split a field is escaped, and the escapes undo exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutting/command_output.h"
#include "support/temp_drive.h"

namespace {

using namespace std::string_literals;

// What a reader of the output does: \t \r \n \\ and \xHH back to bytes.
std::string Unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        const char code = text.at(++i);
        if (code == 'x') {
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += code == 't' ? '\t' : code == 'r' ? '\r' : code == 'n' ? '\n' : code;
        }
    }
    return bytes;
}

struct EscapeCase {
    std::string bytes;
    std::string text;  // as a path
    std::string site;  // as a site
};

TEST(CommandOutputTest, EscapesWhatCouldActOnATerminalOrSplitAField) {
    const EscapeCase cases[] = {
        {"plain.example.com", "plain.example.com", "plain.example.com"},
        {"tab\tcr\rlf\nback\\", "tab\\tcr\\rlf\\nback\\\\", "tab\\tcr\\rlf\\nback\\\\"},
        {"a b", "a b", "a\\x20b"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07", "\\x1b]0;title\\x07"},
        {"nul\0end"s, "nul\\x00end", "nul\\x00end"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f", "\\x01\\x1f\\x7f"},
        // C1 controls, each byte: U+0085, U+009B (CSI), U+0080; U+00A0 is not one.
        {"\xc2\x85\xc2\x9b\xc2\x80\xc2\xa0", "\\xc2\\x85\\xc2\\x9b\\xc2\\x80\xc2\xa0",
         "\\xc2\\x85\\xc2\\x9b\\xc2\\x80\xc2\xa0"},
        // Valid UTF-8 of every length stays as it is.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xaa", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xaa",
         "caf\xc3\xa9\\x20\xe2\x82\xac\\x20\xf0\x9f\x8d\xaa"},
        // Not UTF-8: stray bytes, an overlong form, a surrogate, past U+10FFFF,
        // a sequence cut short at the end and in the middle.
        {"\xff\xfe\x80", "\\xff\\xfe\\x80", "\\xff\\xfe\\x80"},
        {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", "\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
        {"end\xe2\x82", "end\\xe2\\x82", "end\\xe2\\x82"},
        {"\xe2\x82x", "\\xe2\\x82x", "\\xe2\\x82x"},
        {"", "", ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(EscapedText(c.bytes), c.text) << c.text;
        EXPECT_EQ(EscapedSite(c.bytes), c.site) << c.site;
        EXPECT_EQ(Unescaped(EscapedText(c.bytes)), c.bytes) << c.text;
        EXPECT_EQ(Unescaped(EscapedSite(c.bytes)), c.bytes) << c.site;
    }
}

TEST(CommandOutputTest, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
        all += "\xc2"s + static_cast<char>(byte);
        all += "\xe2\x82"s + static_cast<char>(byte);
    }
    for (const std::string& escaped : {EscapedText(all), EscapedSite(all)}) {
        EXPECT_EQ(Unescaped(escaped), all);
        for (const char c : escaped) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 32 && byte != 127) << static_cast<int>(byte);
        }
    }
    EXPECT_EQ(EscapedSite(all).find(' '), std::string::npos);
}

TEST(CommandOutputTest, AFileLineNamesTheFileNativelyWithItsDistinctSites) {
    testing_support::TempDrive drive;
    drive.Write("Users/Ann/Cookies.txt", "x");
    const std::string root = drive.Root().string();
    EXPECT_EQ(
        FileLineText("cut", "c:\\users\\ann\\cookies.txt", {"b.com", "a.com", "b.com", "a b"}),
        "cut\t" + root + "/Users/Ann/Cookies.txt\tb.com a.com a\\x20b");
    EXPECT_EQ(FileLineText("missing", "c:\\USERS\\ann\\gone\x1b.txt", {}),
              "missing\t" + root + "/Users/Ann/gone\\x1b.txt\t");
    EXPECT_EQ(FileLineText("pattern", "c:\\users\\*\\cookies.txt", {}),
              "pattern\t" + root + "/Users/*/cookies.txt\t");
    const std::vector<std::string> kept = {"keep.org", "keep.org", "x.org"};
    EXPECT_EQ(FileLineText("rewrite", "c:\\users\\ann\\cookies.txt", {"gone.com"}, &kept),
              "rewrite\t" + root + "/Users/Ann/Cookies.txt\tgone.com\tkeep.org x.org");
}

TEST(CommandOutputTest, TheClosingLineCountsDeletedAndRewrittenFiles) {
    EXPECT_EQ(ClosingLineText(0, 0), "0 files deleted");
    EXPECT_EQ(ClosingLineText(1, 0), "1 file deleted");
    EXPECT_EQ(ClosingLineText(5, 2), "5 files deleted, 2 rewritten");
}

}  // namespace
