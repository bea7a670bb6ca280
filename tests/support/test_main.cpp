// Every test program runs headless, with a settings store and a home of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "support/user_font.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A death test's child runs this main again and ends without returning:
    // it shares its parent's home, which the parent removes.
    const char* inherited = std::getenv("CRUMBSWEEP_TEST_HOME");
    const bool ownsHome = inherited == nullptr;
    const std::filesystem::path home =
        ownsHome ? std::filesystem::temp_directory_path() /
                       ("crumbsweep-test-home-" + std::to_string(static_cast<long>(getpid())))
                 : std::filesystem::path(inherited);
    std::filesystem::create_directories(home / ".config");
    setenv("CRUMBSWEEP_TEST_HOME", home.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    platform::Application application(argc, argv, "Crumbsweep");
    // Places and sizes at the design's own scale, whatever font the machine has.
    testing_support::SetUserFontPixels(11);
    const int result = RUN_ALL_TESTS();
    if (ownsHome) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    return result;
}
