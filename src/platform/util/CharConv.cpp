/*
 * Reads floating-point numbers and writes scientific notation, with the implementation chosen at
 * compile time. Where the standard library has these conversions, the functions just forward to
 * it. Otherwise both readers share ParseWithC, which screens out text the C functions would accept
 * too freely and translates their end pointer and errno into a from_chars result.
 */
#include "platform/util/CharConv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

#else

namespace {

// The letters let "inf" and "nan" through. A space or '+' is refused here because strtod would
// skip it.
bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

template <class T, class Parse>
std::from_chars_result ParseWithC(const char* first, const char* last, T& value, Parse parse) {
    const char* body = first != last && *first == '-' ? first + 1 : first;
    if (body == last || !StartsNumber(*body)) return {first, std::errc::invalid_argument};
    // strtod reads "0x…" as hexadecimal; from_chars reads its "0" and stops.
    const bool hexPrefix = last - body >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    // For "0x1F" only "0" is copied, so the value is 0 and reading stops at the 'x'.
    const std::string text(first, hexPrefix ? body + 1 : last); // strtod needs the terminator
    char* end = nullptr;
    // The C functions set errno on a range error but do not clear it on success, so an old ERANGE
    // would be mistaken for a new one.
    errno = 0;
    const T parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // end points into the copy, so its offset is carried over to the caller's buffer: "12.5kg"
    // stops at the 'k'.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

} // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ParseWithC(first, last, value, [](const char* s, char** end) { return std::strtod(s, end); });
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ParseWithC(first, last, value, [](const char* s, char** end) { return std::strtof(s, end); });
}
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
    const int written = std::snprintf(first, static_cast<size_t>(last - first), "%.*e", precision, value);
    // snprintf also needs room for its terminator, so the 8 characters of "1.25e+03" take a buffer
    // of 9.
    if (written < 0 || written >= last - first) return {last, std::errc::value_too_large};
    return {first + written, std::errc()};
}

#endif

} // namespace platform
