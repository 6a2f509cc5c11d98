/*
 * Lays out the report as plain text: a heading, a table with a row per level and a column per
 * policy, a legend and the goals with their outcome.
 */
#include "app/balance/BalanceSummary.h"

#include "app/balance/BalanceFormat.h"

#include <cstdio>

namespace {

// Holds a cell such as "10%  10.0 W20", 13 characters, and a space after it.
constexpr int kColumn = 14;

// Never cuts: a longer text keeps its length and pushes the rest of its row to the right.
std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::string BalanceSummary(const BalanceStats& stats, const std::vector<GoalResult>& goals, int runs,
                           double seconds) {
    std::string out = "balance: " + std::to_string(stats.policies().size()) + " policies x " +
                      std::to_string(runs) + " runs, levels 1-" + std::to_string(stats.levels()) + ", in " +
                      Minutes(seconds) + "\n";
    out += Pad("level", 7);
    for (const std::string& policy : stats.policies())
        out += Pad(policy, kColumn);
    out += "\n" + Pad("", 7);
    for (size_t p = 0; p < stats.policies().size(); ++p)
        out += Pad("won  tries", kColumn);
    out += "\n";
    for (int level = 1; level <= stats.levels(); ++level) {
        out += Pad(std::to_string(level), 7);
        for (size_t p = 0; p < stats.policies().size(); ++p) {
            const LevelFigures& f = stats.At(p, level);
            // 3 wins in 4 tries by 3 runs give "75%  1.3". A level no run reached shows "-", to
            // tell it from one played and never won, which shows 0%.
            std::string cell = f.runsReached ? Pad(Percent(f.WinRate()), 5) + OneDecimal(f.MeanTries()) : "-";
            if (f.walls) cell += " W" + std::to_string(f.walls);
            out += Pad(cell, kColumn);
        }
        out += "\n";
    }
    out += "(won: share of tries won; tries: tries per run that reached the level; Wn: n runs stopped there "
           "after 10 tries)\n";
    for (const GoalResult& g : goals)
        out += std::string(g.met ? "  ok  " : "  NO  ") + g.goal + " (" + g.detail + ")\n";
    return out;
}
