// The per-user settings store: one INI file per application under the user's
// configuration folder. The program only reads it.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/system_failure.h"
#include "platform/posix/unique_fd.h"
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

// A settings file is a few short lines; what lies beyond this is not read, so
// that no file in the user's folder can cost more.
constexpr std::size_t kMostSettingsText = 1024 * 1024;

// The file's lines that end within kMostSettingsText bytes.
std::string BoundedTextOf(const std::string& path) {
    const posix::UniqueFd file = posix::OpenRegularFileForReading(path, path);
    std::string text;
    char block[16 * 1024];
    while (text.size() <= kMostSettingsText) {
        const ssize_t count = read(file.Get(), block, sizeof block);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            posix::ThrowSystemFailure("cannot read", path);
        }
        if (count == 0) {
            return text;
        }
        text.append(block, static_cast<std::size_t>(count));
    }
    const std::size_t lastLineEnd = text.find_last_of("\r\n", kMostSettingsText - 1);
    text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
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
        return BoundedTextOf(path);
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
