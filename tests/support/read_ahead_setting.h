#pragma once
// The walk's read-ahead as a test wants it: the setting ReadAheadThreads
// written to the test's own settings file while the object lives, and the
// change-time clock run ahead, so that folders the test has just made count as
// settled and the workers' reads can be taken.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cursors.h"
#include "platform/testing_hooks.h"

namespace testing_support {

class ReadAheadSetting {
  public:
    explicit ReadAheadSetting(const std::string& threads, bool settledFolders = true)
        : file_(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "crumbsweep" /
                "Crumbsweep.ini") {
        std::filesystem::create_directories(file_.parent_path());
        std::ofstream(file_) << "[Walk]\nReadAheadThreads=" << threads << "\n";
        if (settledFolders) {
            platform::SetChangeTimeClock(&AnHourAhead);
        }
    }
    ~ReadAheadSetting() {
        platform::SetChangeTimeClock(nullptr);
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
    ReadAheadSetting(const ReadAheadSetting&) = delete;
    ReadAheadSetting& operator=(const ReadAheadSetting&) = delete;

  private:
    static std::int64_t AnHourAhead() {
        return static_cast<std::int64_t>(std::time(nullptr)) + 3600;
    }

    std::filesystem::path file_;
};

}  // namespace testing_support
