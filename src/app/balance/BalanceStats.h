// The figures of a balance report, per policy and level, counted from the rows of its runs.
#pragma once

#include "app/balance/BalanceRow.h"

#include <string>
#include <vector>

struct LevelFigures {
    int runsReached = 0;  // runs that played the level at least once
    int firstTryWins = 0; // runs that won it at the first try
    int tries = 0;        // over every run that reached it
    int wins = 0;
    int walls = 0; // runs that stopped here, out of tries

    double WinRate() const { return tries ? static_cast<double>(wins) / tries : 0; } // of tries
    double FirstTryRate() const { return runsReached ? static_cast<double>(firstTryWins) / runsReached : 0; }
    double MeanTries() const { return runsReached ? static_cast<double>(tries) / runsReached : 0; }
};

class BalanceStats {
public:
    // `policies` in report order; rows of other policies, or past `levels`, are left out.
    BalanceStats(const std::vector<BalanceRow>& rows, std::vector<std::string> policies, int levels);

    const std::vector<std::string>& policies() const { return policies_; }
    int levels() const { return levels_; }
    // Level 1..levels() of the policy at `policy` in policies().
    const LevelFigures& At(size_t policy, int level) const { return figures_[policy][level - 1]; }
    // The index of a policy in policies(), or -1.
    int IndexOf(const std::string& policy) const;

private:
    std::vector<std::string> policies_;
    int levels_;
    std::vector<std::vector<LevelFigures>> figures_;
};
