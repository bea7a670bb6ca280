#pragma once
// The per-user settings store (read only).
//
// One INI file per application at
// ${XDG_CONFIG_HOME:-$HOME/.config}/crumbsweep/<application>.ini with sections
// "[Section]" and lines "key=value". Section and key match ignoring ASCII case;
// the value is taken as written, trimmed of blanks at its ends. A missing
// file, section or key reads as the empty string. Only the first mebibyte of
// a file is read (in whole lines).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using SettingPairs = std::vector<std::pair<std::string, std::string>>;

std::string ReadSetting(const std::string& application, const std::string& section,
                        const std::string& key);

// Every key=value pair of one section, in file order.
SettingPairs ReadSection(const std::string& application, const std::string& section);

// The parsing itself, on the text of an INI file.
std::string FindIniValue(std::string_view iniText, std::string_view section, std::string_view key);
SettingPairs FindIniSection(std::string_view iniText, std::string_view section);

}  // namespace platform
