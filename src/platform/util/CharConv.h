// std::from_chars and std::to_chars for every number type the game reads and writes. The browser's
// C++ library (libc++ 13) has them for integers only; there the floating-point ones go through the
// C library under from_chars' rules (no leading space or '+', no hexadecimal, '.' whatever the
// locale, the value left alone on an error), so a text reads the same in both builds.
#pragma once

#include <charconv>
#include <type_traits>

namespace platform {

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
// Scientific notation with `precision` digits after the point ("-1.25e+03").
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision);

template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

} // namespace platform
