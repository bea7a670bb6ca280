// The line scrambler: a repeating-key XOR with an offset of 32, the key
// restarted on every line.
//
// Each plain character c, taken with the key character k at its position,
// becomes the one code (c XOR k) + 32. Because every key code is below 128,
// that code exceeds 255 only for some c of 128 or more (c XOR k of 224 or
// more); such a character is written as two codes instead:
//
//     1, then (c XOR k) - 192            (the second code lies in 32..63)
//
// The one-code form never yields a code below 32, so the marker 1 cannot be
// taken for an ordinary character, and neither code of the pair is CR or LF:
// every scrambled line stays one line of the file. The pair takes one key
// position, like the character it stands for, so a line without such
// characters is scrambled exactly as by the one-code scheme alone. Any other
// code below 32 in a scrambled line has no plain form: DecodeLine fails.
//
// On the scrambling path the event loop runs once per plain character.

#include "store/line_scrambler.h"
#include "app/globals.h"
#include "app/testing_hooks.h"
#include "platform/events.h"
#include "platform/failure.h"

namespace {

constexpr unsigned kOffset = 32;
constexpr unsigned kLargestCode = 255;
constexpr unsigned kEscapeMarker = 1;
constexpr unsigned kEscapedBase = 192;  // an escaped character's second code is (c XOR k) - 192
constexpr unsigned kSmallestEscaped = 224 - kEscapedBase;
constexpr unsigned kLargestEscaped = 255 - kEscapedBase;

Globals::ScramblerYield yieldPerCharacter = platform::DoEvents;

unsigned CodeOf(char character) {
    return static_cast<unsigned char>(character);
}

// The key restarts at every line and repeats after its last character.
unsigned KeyCodeAt(std::size_t plainIndex) {
    return CodeOf(Globals::ScrambleKey[plainIndex % Globals::ScrambleKey.size()]);
}

void AppendScrambled(std::string& scrambled, unsigned plainCode, unsigned keyCode) {
    const unsigned mixed = plainCode ^ keyCode;
    if (mixed + kOffset <= kLargestCode) {
        scrambled += static_cast<char>(mixed + kOffset);
    } else {
        scrambled += static_cast<char>(kEscapeMarker);
        scrambled += static_cast<char>(mixed - kEscapedBase);
    }
}

bool IsEscapedCode(unsigned code) {
    return code >= kSmallestEscaped && code <= kLargestEscaped;
}

// The plain character at text[at], which may be an escaped pair; at moves past
// what was consumed.
unsigned TakeMixedCode(const std::string& text, std::size_t& at) {
    const unsigned code = CodeOf(text[at++]);
    if (code >= kOffset) {
        return code - kOffset;
    }
    if (code == kEscapeMarker && at < text.size() && IsEscapedCode(CodeOf(text[at]))) {
        return CodeOf(text[at++]) + kEscapedBase;
    }
    throw platform::Failure("the line holds a character that cannot be unscrambled");
}

}  // namespace

namespace Globals {

ScramblerYield SetScramblerYield(ScramblerYield yield) {
    const ScramblerYield previous = yieldPerCharacter;
    yieldPerCharacter = yield;
    return previous;
}

std::string EncodeLine(std::string text) {
    if (!Scrambled) {
        return text;
    }
    std::string scrambled;
    scrambled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        AppendScrambled(scrambled, CodeOf(text[i]), KeyCodeAt(i));
        yieldPerCharacter();
    }
    return scrambled;
}

std::string DecodeLine(std::string text) {
    if (!Scrambled) {
        return text;
    }
    std::string plain;
    plain.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned mixed = TakeMixedCode(text, at);
        plain += static_cast<char>(mixed ^ KeyCodeAt(plain.size()));
        yieldPerCharacter();
    }
    return plain;
}

}  // namespace Globals
