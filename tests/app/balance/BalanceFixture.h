// Hand-made rows of balance runs, for the tests of the report's figures and goals.
#pragma once

#include "app/balance/BalanceRow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace balance_testing {

// A run of `policy` that needs `tries[i]` tries for level i + 1 (11: a wall after 10 lost tries).
inline void AddRun(std::vector<BalanceRow>& rows, const std::string& policy, int run,
                   const std::vector<int>& tries) {
    for (size_t i = 0; i < tries.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        for (int t = 1; t <= std::min(tries[i], 10); ++t)
            rows.push_back({policy, run, level, t, t == tries[i], 20, 30, 25, 0, 0});
        if (tries[i] > 10) return;
    }
}

} // namespace balance_testing
