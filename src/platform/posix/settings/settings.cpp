// The per-user settings store: one INI file per application under the user's
// configuration folder. The program only reads it.
#include <cstdlib>
#include <optional>

#include "platform/failure.h"
#include "platform/posix/files/regular_file.h"
#include "platform/settings.h"

namespace platform {

namespace {

std::optional<std::string> ConfigurationFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        return std::string(configHome);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config";
    }
    return std::nullopt;
}

// Far more than any settings file needs; what lies beyond is not read, so a
// huge file costs no more than this.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// Text cut off at the limit ends with its last whole line.
std::string WithoutCutLine(std::string text) {
    if (text.size() >= kMaxSettingsBytes) {
        const std::size_t lineEnd = text.find_last_of("\r\n");
        text.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return text;
}

// The text of the application's file; empty when there is none to read.
std::string IniTextOf(const std::string& application) {
    const std::optional<std::string> folder = ConfigurationFolder();
    if (!folder) {
        return {};
    }
    const std::string path = *folder + "/crumbsweep/" + application + ".ini";
    try {
        return WithoutCutLine(posix::ReadRegularFileStart(path, path, kMaxSettingsBytes));
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

std::string ReadSetting(const std::string& application, const std::string& section,
                        const std::string& key) {
    return FindIniValue(IniTextOf(application), section, key);
}

SettingPairs ReadSection(const std::string& application, const std::string& section) {
    return FindIniSection(IniTextOf(application), section);
}

}  // namespace platform
