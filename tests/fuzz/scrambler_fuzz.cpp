// The line scrambler: any text comes back from EncodeLine then DecodeLine, and
// its scrambled form is one line; any line that DecodeLine takes is what
// EncodeLine makes of the result, so no two lines stand for the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/globals.h"
#include "fuzz_environment.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    Globals::Scrambled = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::AsText(data, size));

    const std::string scrambled = Globals::EncodeLine(text);
    fuzzing::Require(scrambled.find_first_of("\r\n") == std::string::npos,
                     "a scrambled line holds no line end");
    fuzzing::Require(Globals::DecodeLine(scrambled) == text, "DecodeLine undoes EncodeLine");

    try {
        const std::string plain = Globals::DecodeLine(text);
        fuzzing::Require(Globals::EncodeLine(plain) == text, "EncodeLine undoes DecodeLine");
    } catch (const platform::Failure&) {
        // Not a scrambled line.
    }
    return 0;
}
