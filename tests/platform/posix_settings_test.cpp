#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/settings.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;

struct IniCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* value;
};

void PrintTo(const IniCase& c, std::ostream* out) {
    *out << c.name;
}

class PosixIniValueTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(PosixIniValueTest, FindsTheValueAsWritten) {
    const IniCase& c = GetParam();
    EXPECT_EQ(platform::FindIniValue(c.text, c.section, c.key), c.value)
        << "text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixIniValueTest,
    ::testing::Values(
        // No escape processing: backslashes and quotes stand as written.
        IniCase{"backslashes as written", "[Cookies]\nCookie File=c:\\x\\cookies.txt\n", "Cookies",
                "Cookie File", "c:\\x\\cookies.txt"},
        IniCase{"quotes as written", "[Cookies]\nCookie File=\"c:\\n\\t\"\n", "Cookies",
                "Cookie File", "\"c:\\n\\t\""},
        // Section and key ignore case; blanks around key, value and section go.
        IniCase{"case and blanks ignored", "[ cookies ]\r\n  COOKIE FILE \t=  a b  \r\n", "Cookies",
                "Cookie File", "a b"},
        // Lines may end in LF, CR LF or a lone CR.
        IniCase{"lone carriage returns", "[A]\rk=1\r[B]\rk=2\r", "B", "k", "2"},
        // The first of repeated keys; a repeated section is one section.
        IniCase{"first of repeated keys", "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj=4\n", "A", "k", "1"},
        IniCase{"repeated section is one section", "[A]\nk=1\n[B]\nk=2\n[A]\nj=4\n", "a", "j", "4"},
        // "=" after the first belongs to the value; an empty value is empty.
        IniCase{"equals sign in the value", "[A]\nk=x=y\n", "A", "k", "x=y"},
        IniCase{"empty value", "[A]\nk=\nj=2\n", "A", "k", ""},
        // Comments at the beginning of a line; text after a value is the value.
        IniCase{"comments at the start of a line only",
                "[A]\n;k=1\n#k=2\n  ; k=3\nk=4 ; not a comment\n", "A", "k", "4 ; not a comment"},
        // Missing section, key or file text read as empty.
        IniCase{"missing section", "[A]\nk=1\n", "B", "k", ""},
        IniCase{"missing key", "[A]\nk=1\n", "A", "j", ""}, IniCase{"empty text", "", "A", "k", ""},
        IniCase{"key before every section", "k=1\n[A]\n", "A", "k", ""},
        IniCase{"unclosed header", "[A\nk=1\n", "A", "k",
                ""},  // an unclosed header opens no section
        IniCase{"last line without an end", "[A]\nno equals sign\nk=1", "A", "k",
                "1"},  // last line without an end
        IniCase{"byte order mark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "1"}),  // a byte order mark
    test_support::ByPrintedLabel());

TEST(PosixIniSectionTest, GivesEveryPairOfTheSectionInFileOrder) {
    const std::string text = "[Drives]\nd=/srv/disk\n[Other]\nx=1\n[DRIVES]\nc = /\nd=/again\n";
    const platform::SettingPairs expected{{"d", "/srv/disk"}, {"c", "/"}, {"d", "/again"}};
    EXPECT_EQ(platform::FindIniSection(text, "drives"), expected);
    EXPECT_TRUE(platform::FindIniSection(text, "Missing").empty());
}

class PosixSettingsStoreTest : public ::testing::Test {
  protected:
    fs::path Folder() const { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "crumbsweep"; }
    ~PosixSettingsStoreTest() override {
        std::error_code ignored;
        fs::remove(Folder() / "Netscape.ini", ignored);
    }
};

TEST_F(PosixSettingsStoreTest, ReadsTheApplicationsFileUnderTheConfigurationFolder) {
    fs::create_directories(Folder());
    std::ofstream(Folder() / "Netscape.ini") << "[Cookies]\nCookie File=c:\\x\\cookies.txt\n";
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "Cookie File"), "c:\\x\\cookies.txt");
    EXPECT_EQ(platform::ReadSection("Netscape", "cookies"),
              (platform::SettingPairs{{"Cookie File", "c:\\x\\cookies.txt"}}));
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "Other"), "");
    EXPECT_EQ(platform::ReadSetting("NoSuchApplication", "Cookies", "Cookie File"), "");
}

// A settings file is read only to its first mebibyte, in whole lines.
TEST_F(PosixSettingsStoreTest, AHugeFileIsReadOnlyAsFarAsItsLimit) {
    fs::create_directories(Folder());
    const std::string early = "[Cookies]\nCookie File=c:\\x\\cookies.txt\nCut=";
    std::ofstream(Folder() / "Netscape.ini")
        << early << std::string(1024 * 1024 - early.size() - 1, 'v') << "w\n[Late]\nk=v\n";
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "Cookie File"), "c:\\x\\cookies.txt");
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "Cut"), "");  // cut at the limit
    EXPECT_EQ(platform::ReadSetting("Netscape", "Late", "k"), "");
}

TEST_F(PosixSettingsStoreTest, FallsBackToHomeWhenNoConfigurationFolderIsSet) {
    const std::string configHome = std::getenv("XDG_CONFIG_HOME");
    fs::create_directories(Folder());
    std::ofstream(Folder() / "Netscape.ini") << "[Cookies]\nk=v\n";
    // $HOME/.config is the configuration folder of the test main.
    ASSERT_EQ(fs::path(configHome), fs::path(std::getenv("HOME")) / ".config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "k"), "v");
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(platform::ReadSetting("Netscape", "Cookies", "k"), "v");
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

}  // namespace

// A settings file of any size costs a bounded read: the lines that end within
// its first mebibyte are read, the rest is not.
TEST_F(PosixSettingsStoreTest, AHugeFileIsReadOnlyAsFarAsItsFirstMebibyteOfLines) {
    constexpr std::uintmax_t kMebibyte = 1024 * 1024;
    fs::create_directories(Folder());
    const fs::path file = Folder() / "Netscape.ini";
    const std::string lastKept = "\nk=kept\n";  // ends at the mebibyte
    std::ofstream(file) << "[Cookies]\nk=first\n";
    fs::resize_file(file, kMebibyte - lastKept.size());  // a hole of NUL bytes
    std::ofstream(file, std::ios::app) << lastKept << "k=cut\nk=late\n";
    const platform::SettingPairs expected{{"k", "first"}, {"k", "kept"}};
    EXPECT_EQ(platform::ReadSection("Netscape", "Cookies"), expected);

    fs::resize_file(file, std::uintmax_t{1} << 30);
    EXPECT_EQ(platform::ReadSection("Netscape", "Cookies"), expected);
}
