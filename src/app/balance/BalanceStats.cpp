/*
 * Sorts the rows of all runs into one set of counters per policy and level, from which
 * LevelFigures works out its rates.
 */
#include "app/balance/BalanceStats.h"

#include "app/balance/BalanceRun.h"

#include <algorithm>

// figures_ is sized from policies_, which must therefore stay declared before it.
BalanceStats::BalanceStats(const std::vector<BalanceRow>& rows, std::vector<std::string> policies, int levels)
    : policies_(std::move(policies)), levels_(levels),
      figures_(policies_.size(), std::vector<LevelFigures>(static_cast<size_t>(std::max(0, levels)))) {
    for (const BalanceRow& row : rows) {
        const int p = IndexOf(row.policy);
        if (p < 0 || row.level < 1 || row.level > levels_) continue;
        LevelFigures& f = figures_[static_cast<size_t>(p)][static_cast<size_t>(row.level - 1)];
        ++f.tries;
        // Each run has one first try per level, so these count runs: a run that loses twice and
        // then wins adds 3 tries, 1 win and 1 run reached.
        if (row.attempt == 1) ++f.runsReached;
        if (row.won) ++f.wins;
        if (row.won && row.attempt == 1) ++f.firstTryWins;
        if (!row.won && row.attempt == kMostTries) ++f.walls;
    }
}

int BalanceStats::IndexOf(const std::string& policy) const {
    const auto it = std::find(policies_.begin(), policies_.end(), policy);
    return it == policies_.end() ? -1 : static_cast<int>(it - policies_.begin());
}
