// Parsing the text of an INI file: "[Section]" lines and "key=value" lines.
// Values are taken as written (no quotes, no escapes, no trailing comments),
// trimmed of blanks at their ends; lines beginning with ";" or "#" are comments.
#include <functional>

#include "platform/settings.h"
#include "platform/wildcard.h"

namespace platform {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// Calls onPair(key, value) for each pair of the section, in file order, until
// it returns false. Lines may end in LF, CR LF or CR; several headers of the
// same section count as one section.
void ForEachPairOf(std::string_view iniText, std::string_view section,
                   const std::function<bool(std::string_view, std::string_view)>& onPair) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (iniText.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        iniText.remove_prefix(kByteOrderMark.size());
    }
    bool inSection = false;
    while (!iniText.empty()) {
        const std::size_t end = iniText.find_first_of("\r\n");
        const std::string_view line = Trimmed(iniText.substr(0, end));
        iniText.remove_prefix(end == std::string_view::npos ? iniText.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            inSection = close != std::string_view::npos &&
                        EqualsIgnoringCase(Trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            !onPair(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)))) {
            return;
        }
    }
}

}  // namespace

std::string FindIniValue(std::string_view iniText, std::string_view section, std::string_view key) {
    std::string value;
    ForEachPairOf(iniText, section, [&](std::string_view k, std::string_view v) {
        if (!EqualsIgnoringCase(k, key)) {
            return true;
        }
        value = v;
        return false;
    });
    return value;
}

SettingPairs FindIniSection(std::string_view iniText, std::string_view section) {
    SettingPairs pairs;
    ForEachPairOf(iniText, section, [&](std::string_view k, std::string_view v) {
        pairs.emplace_back(k, v);
        return true;
    });
    return pairs;
}

}  // namespace platform
