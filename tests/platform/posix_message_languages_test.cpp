// The language of the texts is chosen from the environment as gettext
// chooses it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/posix/process/message_languages.h"
#include "support/case_name.h"

namespace {

using platform::posix::LocaleEnvironment;
using platform::posix::MessageLanguages;
using Languages = std::vector<std::string>;

// One environment and the languages expected for it, best first. An empty list means that the
// texts stay as written.
struct LanguageCase {
    const char* name;
    // An empty string counts as not set, so the next variable in rank decides.
    LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Languages expected;
};

// GoogleTest finds this overload by the argument's type; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const LanguageCase& languageCase, std::ostream* out) {
    *out << languageCase.name;
}

class MessageLanguagesTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(MessageLanguagesTest, FollowTheEnvironment) {
    // The variables are passed in as values, so the environment of the test process plays no part.
    EXPECT_EQ(MessageLanguages(GetParam().environment), GetParam().expected);
}

// The first of LC_ALL, LC_MESSAGES and LANG that is not empty sets the locale. If that is C or
// POSIX the list is empty, whatever LANGUAGE holds; otherwise a LANGUAGE that is not empty takes
// the locale's place. A name loses its codeset and is followed by its shorter forms, so "de_AT"
// also gives "de", and a repeated name is kept once. The list stops at the first English or C
// entry: "de:en_GB:fr" gives only "de".
const LanguageCase kCases[] = {
    {"nothing set is the C locale", {}, {}},
    {"LANG=C", {"", "", "", "C"}, {}},
    {"LANG=POSIX", {"", "", "", "POSIX"}, {}},
    {"LANG=C.UTF-8", {"", "", "", "C.UTF-8"}, {}},
    {"LANG=en_US.UTF-8 is the texts as written", {"", "", "", "en_US.UTF-8"}, {}},
    {"LANGUAGE=de:fr is ignored with LANG=C", {"de:fr", "", "", "C"}, {}},
    {"LANGUAGE=de:fr is ignored with no locale set", {"de:fr", "", "", ""}, {}},
    {"LANGUAGE=de:fr is ignored with LC_ALL=POSIX", {"de:fr", "POSIX", "", "de_DE.UTF-8"}, {}},
    {"LANG=de_DE.UTF-8", {"", "", "", "de_DE.UTF-8"}, {"de_DE", "de"}},
    {"LC_ALL=de_DE.UTF-8", {"", "de_DE.UTF-8", "", ""}, {"de_DE", "de"}},
    {"LC_ALL=de_DE.UTF-8 before LC_MESSAGES=C", {"", "de_DE.UTF-8", "C", "C"}, {"de_DE", "de"}},
    {"LC_ALL=C before LANG=de_DE.UTF-8", {"", "C", "", "de_DE.UTF-8"}, {}},
    {"LC_MESSAGES=de_AT.UTF-8 before LANG=C", {"", "", "de_AT.UTF-8", "C"}, {"de_AT", "de"}},
    {"LC_MESSAGES=C before LANG=de_DE.UTF-8", {"", "", "C", "de_DE.UTF-8"}, {}},
    {"LANG=de_DE.UTF-8@euro",
     {"", "", "", "de_DE.UTF-8@euro"},
     {"de_DE@euro", "de@euro", "de_DE", "de"}},
    {"LANG=de.UTF-8 without a territory", {"", "", "", "de.UTF-8"}, {"de"}},
    {"LANGUAGE= empty gives the messages locale", {"", "", "", "de_AT.UTF-8"}, {"de_AT", "de"}},
    {"LANGUAGE=de:fr with LANG=de_DE.UTF-8", {"de:fr", "", "", "de_DE.UTF-8"}, {"de", "fr"}},
    {"LANGUAGE before LANG=fr_FR.UTF-8", {"de", "", "", "fr_FR.UTF-8"}, {"de"}},
    {"LANGUAGE=de_AT:de:fr names de once",
     {"de_AT:de:fr", "", "", "de_AT.UTF-8"},
     {"de_AT", "de", "fr"}},
    {"LANGUAGE=pt_BR:pt", {"pt_BR:pt", "", "", "pt_BR.UTF-8"}, {"pt_BR", "pt"}},
    {"empty entries of LANGUAGE are passed over",
     {":de::fr:", "", "", "de_DE.UTF-8"},
     {"de", "fr"}},
    {"LANGUAGE=en:de is the texts as written", {"en:de", "", "", "de_DE.UTF-8"}, {}},
    {"LANGUAGE=de:en_GB:fr ends at English", {"de:en_GB:fr", "", "", "de_DE.UTF-8"}, {"de"}},
    {"LANGUAGE=de:C:fr ends at C", {"de:C:fr", "", "", "de_DE.UTF-8"}, {"de"}},
    {"LANG=sr_RS@latin", {"", "", "", "sr_RS@latin"}, {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
};

// Each row of kCases becomes a test of its own, so a new row is all that a new case needs.
INSTANTIATE_TEST_SUITE_P(Environments, MessageLanguagesTest, ::testing::ValuesIn(kCases),
                         test_support::ByName{});

}  // namespace
