/*
 * Writes a try as ten comma-separated fields and reads it back strictly. CsvHeader, ToCsv and
 * FromCsv each spell out the column order, so a new column has to go into all three.
 */
#include "app/balance/BalanceRow.h"

#include "platform/util/CharConv.h"

#include <cstdio>
#include <vector>

namespace {

// The number must fill the whole field: "12x" and an empty field are both refused.
template <class T> bool Parse(std::string_view text, T& out) {
    const auto [ptr, ec] = platform::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Keeps empty fields, so n commas give n + 1 fields. The views point into `line` and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

} // namespace

std::string BalanceRow::CsvHeader() {
    return "policy,run,level,try,won,seconds,peak_members,members_at_boss,money_before,money_after";
}

// Seconds keep two decimals, so 12.345 does not come back exactly. The policy is not quoted: a
// comma in its name would make eleven fields, which FromCsv refuses.
std::string BalanceRow::ToCsv() const {
    char seconds_[32];
    std::snprintf(seconds_, sizeof seconds_, "%.2f", seconds);
    return policy + "," + std::to_string(run) + "," + std::to_string(level) + "," + std::to_string(attempt) +
           "," + (won ? "1" : "0") + "," + seconds_ + "," + std::to_string(peakMembers) + "," +
           std::to_string(membersAtBoss) + "," + std::to_string(moneyBefore) + "," +
           std::to_string(moneyAfter);
}

std::optional<BalanceRow> BalanceRow::FromCsv(std::string_view line) {
    const std::vector<std::string_view> f = Split(line);
    if (f.size() != 10 || f[0].empty()) return std::nullopt;
    BalanceRow r;
    r.policy = std::string(f[0]);
    int won = 0;
    // The header line has ten fields too, but is turned away here because "run" is not a number.
    if (!Parse(f[1], r.run) || !Parse(f[2], r.level) || !Parse(f[3], r.attempt) || !Parse(f[4], won) ||
        (won != 0 && won != 1) || !Parse(f[5], r.seconds) || !Parse(f[6], r.peakMembers) ||
        !Parse(f[7], r.membersAtBoss) || !Parse(f[8], r.moneyBefore) || !Parse(f[9], r.moneyAfter))
        return std::nullopt;
    r.won = won == 1;
    return r;
}
