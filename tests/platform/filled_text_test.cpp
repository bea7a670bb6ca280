/*
 * Runs platform::Filled over a table of texts, with the same two parts each time, and compares the
 * whole result. One test body serves every row, so covering another rule takes only another row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/texts.h"
#include "support/case_name.h"

namespace {

struct FilledCase {
    const char* label;
    std::string text;
    std::string expected;
};

void PrintTo(const FilledCase& c, std::ostream* out) {
    *out << c.label;
}

class FilledTextTest : public ::testing::TestWithParam<FilledCase> {};

// Two parts throughout: a path with a placeholder-like name, and a reason.
TEST_P(FilledTextTest, PutsEachPartWhereTheTextNamesIt) {
    const FilledCase& c = GetParam();
    EXPECT_EQ(platform::Filled(c.text, {"c:\\%2\\x.txt", "disk full"}), c.expected);
}

// Parts count from 1, and with two of them "%3", "%0" and a lone "%" stay as written. An inserted
// part is not searched again: "%1" gives the path with its own "%2" intact, not with "disk full"
// inside it. The expected "\xff" is a literal of its own because the "d" of "disk" would otherwise
// be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledTextTest,
    ::testing::Values(
        FilledCase{"in order", "saved in %1.\r%2", "saved in c:\\%2\\x.txt.\rdisk full"},
        FilledCase{"reordered by a translation", "%2: not saved in %1",
                   "disk full: not saved in c:\\%2\\x.txt"},
        FilledCase{"a part named twice", "%1 %1", "c:\\%2\\x.txt c:\\%2\\x.txt"},
        FilledCase{"a part left out", "only %2", "only disk full"},
        FilledCase{"no placeholder", "Cookies have been 'cut'.", "Cookies have been 'cut'."},
        FilledCase{"a percent sign after a part", "%1%", "c:\\%2\\x.txt%"},
        FilledCase{"a placeholder naming no part", "%3 and %0 and %", "%3 and %0 and %"},
        FilledCase{"bytes that are not UTF-8 kept", "\xff%2\xfe",
                   "\xff"
                   "disk full\xfe"},
        FilledCase{"empty text", "", ""}),
    test_support::ByPrintedLabel());

}  // namespace
