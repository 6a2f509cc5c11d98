/*
 * Turns a float or double into decimal text by expanding its exact value to digits, rounding those
 * digits and laying them out around the point. ExactDecimal feeds RoundHalfAwayFromZero, and Fixed
 * prints what is left. The Decimal passed between them carries no trailing zeros, which
 * FormatPlain uses to count the decimals it needs.
 */
#include "platform/util/NumberFormat.h"

#include "platform/util/CharConv.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Enough significant digits to write every finite double exactly, so that both roundings below
// work on the true value and never on a printf-rounded one.
constexpr int kExactDigits = 770;

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent; no digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void DropTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// value must be finite, because the scan counts on finding an 'e'.
Decimal ExactDecimal(double value) {
    char text[kExactDigits + 16];
    const auto [end, ec] = ScientificToChars(text, text + sizeof text, value, kExactDigits - 1);
    // "-d.ddd...e+XX"
    Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    ++p;
    const bool negativeExponent = *p == '-';
    int exponent = 0;
    std::from_chars(p + 1, end, exponent);
    // The text has one digit before the point and Decimal has none, hence the + 1: 12.5 reads as
    // 1.25e+01 and becomes digits 125 with exponent 2.
    d.exponent = (negativeExponent ? -exponent : exponent) + 1;
    DropTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding the magnitude up when the next digit is 5 or more.
void RoundHalfAwayFromZero(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        DropTrailingZeros(d);
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    // The carry can run off the front: 9.96 kept to two digits passes through both nines and ends
    // as digit 1 with exponent 2, which is 10.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    DropTrailingZeros(d);
}

std::string Fixed(const Decimal& d, int decimals) {
    auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; };
    std::string text;
    if (d.negative && !d.digits.empty()) text.push_back('-');
    if (d.exponent <= 0) text.push_back('0');
    for (int i = 0; i < d.exponent; ++i)
        text.push_back(digitAt(i));
    if (decimals > 0) text.push_back('.');
    // Positions before the first digit read as 0: for 0.05, digit 5 with exponent -1, two decimals
    // come out as 0 and 5.
    for (int i = 0; i < decimals; ++i)
        text.push_back(digitAt(d.exponent + i));
    return text;
}

std::string FormatWithSignificantDigits(double value, int significant, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::max(decimals, 0);
    Decimal d = ExactDecimal(value);
    RoundHalfAwayFromZero(d, significant);
    // The exponent is read after the first rounding, which may have carried into it. 1.005f is
    // really 1.00499999..., becomes 1.005 at 7 digits and so prints as 1.01 with two decimals.
    RoundHalfAwayFromZero(d, d.exponent + decimals);
    return Fixed(d, decimals);
}

} // namespace

std::string FormatFixed(float value, int decimals) {
    return FormatWithSignificantDigits(value, 7, decimals);
}

std::string FormatFixed(double value, int decimals) {
    return FormatWithSignificantDigits(value, 15, decimals);
}

std::string FormatPlain(float value) {
    if (std::isnan(value) || std::isinf(value)) return FormatFixed(value, 0);
    Decimal d = ExactDecimal(value);
    RoundHalfAwayFromZero(d, 7);
    // 1200 is digits 12 with exponent 4, so the difference is negative and no decimals are
    // printed.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return Fixed(d, decimals);
}

} // namespace platform
