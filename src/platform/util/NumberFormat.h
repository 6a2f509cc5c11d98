// Fixed-decimal text of numbers as the game's custom patterns print them ("0", "0.0", "0.00"): the
// value is first rounded to its type's significant digits (7 for float, 15 for double), then to the
// wanted decimals with halves away from zero. Always '.', whatever the locale; negative zero and
// negatives that round to zero print without a minus.
#pragma once

#include <string>

namespace platform {

std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);
// A float as plain decimal text with no more digits than it has (7 significant): 1, 0.2, 2.717241.
std::string FormatPlain(float value);

} // namespace platform
