// One try of one level in a balance run: a line of balance.csv, and what a worker process sends
// back to the report through its pipe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct BalanceRow {
    std::string policy;
    int run = 0;     // 1-based, per policy
    int level = 0;   // 1-based
    int attempt = 0; // the try, 1-based
    bool won = false;
    double seconds = 0; // game time from the start control to the result
    int peakMembers = 0;
    int membersAtBoss = 0; // 0: the crowd never reached the finish
    int moneyBefore = 0;
    int moneyAfter = 0;

    static std::string CsvHeader();
    std::string ToCsv() const;
    // The row of a line ToCsv wrote, or nothing for any other line.
    static std::optional<BalanceRow> FromCsv(std::string_view line);
};
