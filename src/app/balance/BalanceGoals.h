// What the levels must show in a balance report: the figures each policy has to meet. A goal whose
// policy was not played, or whose levels lie past the run, is left out.
#pragma once

#include "app/balance/BalanceStats.h"

#include <string>
#include <vector>

struct GoalResult {
    std::string goal; // "best: levels 1-5 won at the first try in >= 95% of runs"
    bool met = false;
    std::string detail; // where it fails, or the figure that meets it
};

std::vector<GoalResult> CheckBalanceGoals(const BalanceStats& stats);
