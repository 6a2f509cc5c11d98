/*
 * Formats floats and doubles as text and compares the result with exact strings. Fixed formatting
 * rounds twice: first to the digits the type can be relied on for, then to the decimals asked for,
 * so 1.005 gives 1.01 although the stored double lies just below it. Plain formatting takes no
 * number of decimals and writes no trailing zeros.
 */
#include "platform/util/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Templated so that float and double values reach FormatFixed in their own type, which decides
// between seven and fifteen digits.
template <class T> struct FixedCase {
    T value;
    int decimals;
    const char* text;
};

TEST(NumberFormatTest, FloatRoundsToSevenDigitsThenHalfAwayFromZero) {
    const FixedCase<float> cases[] = {
        {0.45f, 1, "0.5"}, // 0.449999988 reads 0.4500000 first
        {0.35f, 1, "0.4"}, // 0.349999994
        {1.25f, 1, "1.3"}, // an exact half goes away from zero
        {2.5f, 0, "3"},       {-2.5f, 0, "-3"},
        {99.95f, 1, "100.0"},                                 // the carry runs into a new digit
        {9.999f, 2, "10.00"}, {123456789.0f, 0, "123456800"}, // digits past the seventh become zeros
        {0.0f, 2, "0.00"},    {-0.0f, 1, "0.0"},
        {-0.04f, 1, "0.0"}, // a negative that rounds to zero has no minus
        {-0.05f, 1, "-0.1"},  {0.0001f, 2, "0.00"},
        {0.6f, 0, "1"},       {1.5f, -1, "2"}, // negative decimals mean none
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormatTest, DoubleRoundsToFifteenDigitsThenHalfAwayFromZero) {
    // 0.1 + 0.2 is stored as 0.30000000000000004. Cut to fifteen digits that tail is gone, and the
    // sixteenth decimal is filled with a zero. Large values such as 1e21 are written out in full,
    // without an exponent.
    const FixedCase<double> cases[] = {
        {1.005, 2, "1.01"}, // 1.00499999999999989...
        {2.675, 2, "2.68"},   {0.1 + 0.2, 16, "0.3000000000000000"},
        {-1.5, 0, "-2"},      {1e21, 0, "1000000000000000000000"},
        {-0.0001, 2, "0.00"}, {0.45, 1, "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberFormatTest, NonFiniteValuesHaveNames) {
    EXPECT_EQ(platform::FormatFixed(std::numeric_limits<double>::quiet_NaN(), 1), "NaN");
    EXPECT_EQ(platform::FormatFixed(-std::numeric_limits<float>::infinity(), 1), "-Infinity");
}

} // namespace

TEST(NumberFormatTest, PlainTextKeepsOnlyTheDigitsAFloatHas) {
    // 2.7172414 has eight digits and comes out with seven.
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"},     {0.2f, "0.2"},           {2.7172414f, "2.717241"},
        {-0.5f, "-0.5"}, {1234567.0f, "1234567"}, {0.0001f, "0.0001"},
        {0.0f, "0"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(platform::FormatPlain(value), text) << value;
}
