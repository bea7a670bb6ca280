// The line scrambler: round trips, the stored form, the key's run over a
// line, damaged lines, and the yield on the scrambling path only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing_hooks.h"
#include "platform/failure.h"
#include "store/events_during_yield.h"
#include "store/repeated_text.h"
#include "store/scramble_reference.h"
#include "support/case_name.h"

namespace {

using store_testing::EventsDuringYield;
using store_testing::EveryCodeAtEveryKeyPosition;
using store_testing::EveryOneCodeCharacterAtEveryKeyPosition;
using store_testing::OneCodeScramble;

class LineScramblerTest : public ::testing::Test {
  protected:
    LineScramblerTest() {
        Globals::ResetForTests();
        Globals::Scrambled = true;
    }
    ~LineScramblerTest() override { Globals::ResetForTests(); }
};

using store_test::Repeated;

struct Line {
    const char* name;
    std::string plain;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << line.name;
}

class ScramblerRoundTrip : public LineScramblerTest, public ::testing::WithParamInterface<Line> {};

TEST_P(ScramblerRoundTrip, GivesTheLineBackAndKeepsItOneLine) {
    const std::string& plain = GetParam().plain;
    const std::string scrambled = Globals::EncodeLine(plain);
    EXPECT_EQ(scrambled.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Globals::DecodeLine(scrambled), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScramblerRoundTrip,
    ::testing::Values(Line{"ascii", "c:\\windows\\cookies\\ann@example.txt"}, Line{"empty", ""},
                      Line{"one_key_length", Repeated("c:\\Cookies.txt|", 33)},
                      Line{"one_past_the_key", Repeated("c:\\Cookies.txt|", 34)},
                      Line{"twice_the_key", Repeated("c:\\Cookies.txt|", 66)},
                      Line{"every_code_at_every_key_position", EveryCodeAtEveryKeyPosition()},
                      Line{"utf8_names",
                           "c:\\Users\\J\xc3\xbcrgen M\xc3\xbcller\\\xd0\x9c\xd0\xb0"
                           "\xd1\x88\xd0\xb0\\\xe6\x97\xa5\xe6\x9c\xac\\cookies.txt"},
                      Line{"forty_thousand_characters",
                           Repeated("d:\\deep\\\xc3\xa9t\xc3\xa9", 40000)}),
    test_support::ByName());

// Files written before any character needed an escape must read and write the same.
TEST_F(LineScramblerTest, LinesWithAOneCodeFormAreScrambledByTheOneCodeScheme) {
    const std::string plain = EveryOneCodeCharacterAtEveryKeyPosition();
    EXPECT_EQ(Globals::EncodeLine(plain), OneCodeScramble(plain));
    EXPECT_EQ(Globals::DecodeLine(OneCodeScramble(plain)), plain);
}

// The stored form, fixed across versions: the key, the offset and the escape.
TEST_F(LineScramblerTest, StoredFormIsFixed) {
    EXPECT_EQ(Globals::EncodeLine("c:\\cookies.txt"),
              "\x28\x29\x4a\x7a\x3e\x35\x7c\x24\x3d\x61\x79\x36\x6d\x3c");
    // 0x8b with the first key character 'k' (0x6b) gives 0xe0, whose code + 32
    // is beyond 255: the marker 1, then 0xe0 - 192.
    EXPECT_EQ(Globals::EncodeLine("\x8b"), std::string("\x01\x20", 2));
    EXPECT_EQ(Globals::EncodeLine("\x8b"
                                  "a"),
              std::string("\x01\x20r", 3))
        << "an escaped character takes one key position";
}

TEST_F(LineScramblerTest, KeyRestartsOnEveryLineAndRepeatsAfterItsLength) {
    const std::string line = Repeated("c:\\Cookies.txt|", 40);
    EXPECT_EQ(Globals::EncodeLine(line).substr(0, 20), Globals::EncodeLine(line.substr(0, 20)));
    EXPECT_EQ(Globals::EncodeLine(std::string(34, 'x')).substr(33), Globals::EncodeLine("x"));

    // Also across escaped characters, which take one key position each.
    const std::string withEscapes = EveryCodeAtEveryKeyPosition().substr(200 * 33, 33);
    ASSERT_EQ(withEscapes.size(), Globals::ScrambleKey.size());
    EXPECT_EQ(Globals::EncodeLine(withEscapes + withEscapes),
              Globals::EncodeLine(withEscapes) + Globals::EncodeLine(withEscapes));
}

TEST_F(LineScramblerTest, NothingChangesWhileNotScrambled) {
    Globals::Scrambled = false;
    const std::string anyText = EveryCodeAtEveryKeyPosition();
    EXPECT_EQ(Globals::EncodeLine(anyText), anyText);
    EXPECT_EQ(Globals::DecodeLine(anyText), anyText);
    const std::string scrambled = OneCodeScramble("c:\\cookies.txt");
    EXPECT_EQ(Globals::DecodeLine(scrambled), scrambled);
}

// Codes below 32 come only from a damaged or edited file.
TEST_F(LineScramblerTest, LineWithoutPlainFormIsAFailure) {
    const std::vector<std::string> damaged = {
        std::string("\x00", 1),
        "ab\x05"
        "cd",
        "ab\n",
        "\x1f",
        "ab\x01",                       // marker at the end of the line
        std::string("\x01\x1f", 2),     // second code below 32..63
        std::string("\x01\x40", 2),     // second code above 32..63
        std::string("\x01\x01\x20", 3)  // a marker is not a second code
    };
    for (const std::string& line : damaged) {
        EXPECT_THROW(Globals::DecodeLine(line), platform::Failure)
            << ::testing::PrintToString(line);
    }
}

TEST_F(LineScramblerTest, YieldsOncePerCharacterWhileScrambling) {
    const std::string plain = "c:\\Users\\J\xc3\xbcrgen\\cookies.txt";
    std::string scrambled;
    {
        EventsDuringYield events;
        scrambled = Globals::EncodeLine(plain);
        EXPECT_EQ(events.Ticks(), static_cast<int>(plain.size()));
    }
    {
        EventsDuringYield events;
        EXPECT_EQ(Globals::DecodeLine(scrambled), plain);
        EXPECT_EQ(events.Ticks(), static_cast<int>(plain.size()));
    }
    {
        EventsDuringYield events;
        EXPECT_EQ(Globals::EncodeLine(""), "");
        EXPECT_EQ(events.Ticks(), 0);
    }
}

TEST_F(LineScramblerTest, NeverYieldsWhileNotScrambled) {
    Globals::Scrambled = false;
    EventsDuringYield events;
    Globals::EncodeLine("c:\\windows\\cookies\\ann.txt");
    Globals::DecodeLine("c:\\windows\\cookies\\ann.txt");
    EXPECT_EQ(events.Ticks(), 0);
}

// A handler run at a yield may scramble lines of its own.
TEST_F(LineScramblerTest, HandlersNestedInTheYieldLeaveTheLineIntact) {
    const std::string plain = Repeated("c:\\Cookies.txt|", 50);
    int depth = 0;
    EventsDuringYield events([&depth] {
        if (depth++ == 0) {
            Globals::DecodeLine(Globals::EncodeLine("d:\\other\\cookies.txt"));
        }
        --depth;
    });
    const std::string scrambled = Globals::EncodeLine(plain);
    EXPECT_EQ(scrambled, OneCodeScramble(plain));
    EXPECT_EQ(Globals::DecodeLine(scrambled), plain);
    EXPECT_GT(events.Ticks(), 0);
}

}  // namespace
