/*
 * Runs tables of texts and numbers through ReadNumber and RoundToInt16, the two steps that turn a
 * stored period into whole minutes: a number is read from the beginning of a text, then rounded to
 * sixteen bits or refused.
 */
#include "app/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(NumberReading, TakesTheLongestDecimalBeginning) {
    // Blanks, tabs and line ends are skipped even between digits, so " 1 2 " gives 12. A point
    // needs a digit before it: ".5" gives 0.
    const std::vector<std::pair<const char*, double>> cases = {
        {"10", 10},   {"", 0},        {"abc", 0},   {"15 minutes", 15}, {" 1 2 ", 12},
        {"\t-3", -3}, {"+4", 4},      {"2.5", 2.5}, {".5", 0},          {"-.6", 0},
        {"7.", 7},    {"1.2.3", 1.2}, {"- 5", -5},  {"\n4\n2", 42},     {"3e5", 3},
        {"0x1f", 0},  {"--1", 0},     {"1,5", 1},   {"= 10", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(ReadNumber(text), value) << '"' << text << '"';
    }
}

TEST(NumberReading, HugeAndTinyDigitRunsStayOnTheirSide) {
    EXPECT_TRUE(std::isinf(ReadNumber(std::string(400, '9'))));
    EXPECT_DOUBLE_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberReading, RoundsHalfToEvenWithinSixteenBits) {
    // The range is checked after rounding: 32767.4 becomes 32767, while 32767.5 goes to the even
    // 32768 and is refused.
    const std::vector<std::pair<double, std::optional<short>>> cases = {
        {2.5, 2},
        {3.5, 4},
        {0.5, 0},
        {0.6, 1},
        {-2.5, -2},
        {32767, 32767},
        {-32768, -32768},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {40000, std::nullopt},
        {-32768.6, std::nullopt},
        {HUGE_VAL, std::nullopt},
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundToInt16(value), rounded) << value;
    }
}

}  // namespace
