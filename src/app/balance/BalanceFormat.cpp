/*
 * Turns rates, means and durations into the short texts of the report.
 */
#include "app/balance/BalanceFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", rate * 100);
    return text;
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Minutes(double seconds) {
    // Rounded before it is split, so 59.7 gives 1m00s and not 0m60s; negative times count as 0.
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ldm%02lds", whole / 60, whole % 60);
    return text;
}
