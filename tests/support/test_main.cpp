// Every test program runs headless, with a settings store and a home of its own.
// Its texts are those of the code, whatever language the environment names;
// "--language=de" shows them in German, from the catalogue of the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/texts.h"
#include "support/test_language.h"
#include "support/user_font.h"

namespace {

std::string theLanguage;

// Takes --language=LANG out of the arguments and loads its catalogue; false
// when there is none to load.
bool UseLanguageAsked(int& argc, char** argv) {
    constexpr std::string_view option = "--language=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(option)) {
            continue;
        }
        const std::string language(argument.substr(option.size()));
        std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<std::size_t>(argc - i));
        --argc;
        if (!platform::UseLanguage(language, CRUMBSWEEP_BUILD_CATALOGUES)) {
            std::cerr << "no catalogue for " << language << " in " << CRUMBSWEEP_BUILD_CATALOGUES
                      << '\n';
            return false;
        }
        theLanguage = language;
        return true;
    }
    return true;
}

}  // namespace

const std::string& testing_support::TestLanguage() {
    return theLanguage;
}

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
    if (!UseLanguageAsked(argc, argv)) {
        return 1;
    }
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
