// The settings file parser on any text, section and key: keys and values come
// trimmed and whole-line, and the value of a key is the first pair of its
// section with that key.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_environment.h"
#include "platform/settings.h"
#include "platform/wildcard.h"

namespace {

bool IsTrimmed(std::string_view text) {
    return text.empty() || (text.front() != ' ' && text.front() != '\t' && text.back() != ' ' &&
                            text.back() != '\t');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(32);
    const std::string key = provider.ConsumeRandomLengthString(32);
    const std::string text = provider.ConsumeRemainingBytesAsString();

    const platform::SettingPairs pairs = platform::FindIniSection(text, section);
    std::string expected;
    bool found = false;
    for (const auto& [k, v] : pairs) {
        fuzzing::Require(k.find_first_of("\r\n=") == std::string::npos,
                         "a key is one line and holds no =");
        fuzzing::Require(v.find_first_of("\r\n") == std::string::npos, "a value is one line");
        fuzzing::Require(IsTrimmed(k) && IsTrimmed(v), "keys and values come trimmed");
        if (!found && platform::EqualsIgnoringCase(k, key)) {
            expected = v;
            found = true;
        }
    }
    fuzzing::Require(platform::FindIniValue(text, section, key) == expected,
                     "the value of a key is its first pair in the section");
    return 0;
}
