/*
 * Holds the counted figures against fixed targets and returns one GoalResult per goal checked, met
 * or not. CheckBalanceGoals finds each policy by name and adds its goals in a set order: best,
 * sloppy, no-upgrades, random. Goals that every level in a range must meet go through EveryLevel;
 * the dip in best's curve and the wall of no-upgrades need loops of their own, as one compares
 * neighbours and the other looks for a single level.
 */
#include "app/balance/BalanceGoals.h"

#include "app/balance/BalanceFormat.h"

#include <algorithm>
#include <functional>

namespace {

std::string AtLevel(int level, const std::string& figure) {
    return "level " + std::to_string(level) + ": " + figure;
}

// Each level of first..last (clipped to the run) must pass `ok`; the detail names the first that
// does not.
GoalResult EveryLevel(const BalanceStats& stats, size_t p, int first, int last, std::string goal,
                      const std::function<bool(const LevelFigures&)>& ok,
                      const std::function<std::string(const LevelFigures&)>& figure) {
    GoalResult r{std::move(goal), true, "every level meets it"};
    for (int level = first; level <= std::min(last, stats.levels()); ++level) {
        const LevelFigures& f = stats.At(p, level);
        // A level no run reached has rates of 0 and would fail a minimum it was never tested on,
        // so it is passed over.
        if (f.runsReached == 0 || ok(f)) continue;
        r.met = false;
        r.detail = AtLevel(level, figure(f));
        break;
    }
    return r;
}

// Clipped like the loop in EveryLevel, so that the text names the levels really checked: in a
// report of 3 levels, 1 to 5 reads "levels 1-3".
std::string Range(int first, int last, const BalanceStats& stats) {
    return "levels " + std::to_string(first) + "-" + std::to_string(std::min(last, stats.levels()));
}

void Best(const BalanceStats& stats, size_t p, std::vector<GoalResult>& out) {
    out.push_back(EveryLevel(
        stats, p, 1, 5, "best: " + Range(1, 5, stats) + " won at the first try in >= 95% of runs",
        [](const LevelFigures& f) { return f.FirstTryRate() >= 0.95; },
        [](const LevelFigures& f) { return Percent(f.FirstTryRate()) + " at the first try"; }));
    out.push_back(EveryLevel(
        stats, p, 1, 30, "best: " + Range(1, 30, stats) + " won in <= 3 tries on average",
        [](const LevelFigures& f) { return f.MeanTries() <= 3; },
        [](const LevelFigures& f) { return OneDecimal(f.MeanTries()) + " tries on average"; }));
    out.push_back(EveryLevel(
        stats, p, 1, stats.levels(), "best: no run stopped at a wall",
        [](const LevelFigures& f) { return f.walls == 0; },
        [](const LevelFigures& f) { return std::to_string(f.walls) + " runs out of tries"; }));
    GoalResult smooth{"best: no level's win rate 30 points below both neighbours", true,
                      "the curve is smooth"};
    // The first and last level have one neighbour and are left out. Rates of 0.9, 0.5 and 0.85
    // fail at the middle level, since 0.5 + 0.3 is below both others; with 0.75 on the right it
    // would pass.
    for (int level = 2; level < stats.levels(); ++level) {
        const double here = stats.At(p, level).WinRate();
        if (here + 0.3 < stats.At(p, level - 1).WinRate() && here + 0.3 < stats.At(p, level + 1).WinRate()) {
            smooth = {smooth.goal, false,
                      AtLevel(level, Percent(here) + " between " + Percent(stats.At(p, level - 1).WinRate()) +
                                         " and " + Percent(stats.At(p, level + 1).WinRate()))};
            break;
        }
    }
    out.push_back(smooth);
}

void NoUpgrades(const BalanceStats& stats, size_t p, std::vector<GoalResult>& out) {
    // The reverse of EveryLevel: the goal wants a hard level to exist, so it starts as not met and
    // the first such level meets it.
    GoalResult wall{"no-upgrades: win rate below 30% on some level by level 20", false, "no such level"};
    // Without the check on tries, a level that was never played would show a win rate of 0 and
    // meet the goal.
    for (int level = 1; level <= std::min(20, stats.levels()); ++level)
        if (stats.At(p, level).tries > 0 && stats.At(p, level).WinRate() < 0.3) {
            wall = {wall.goal, true, AtLevel(level, Percent(stats.At(p, level).WinRate()))};
            break;
        }
    out.push_back(wall);
    // A single win in any run is enough for a level to pass, however low its rate.
    out.push_back(EveryLevel(
        stats, p, 1, 7, "no-upgrades: never 0% before level 8",
        [](const LevelFigures& f) { return f.wins > 0; },
        [](const LevelFigures&) { return std::string("no try won"); }));
}

} // namespace

std::vector<GoalResult> CheckBalanceGoals(const BalanceStats& stats) {
    std::vector<GoalResult> out;
    const auto rate = [](const LevelFigures& f) { return Percent(f.WinRate()) + " of tries won"; };
    // -1 has to be ruled out before the cast to size_t, which would turn it into a huge index.
    if (const int p = stats.IndexOf("best"); p >= 0) Best(stats, static_cast<size_t>(p), out);
    if (const int p = stats.IndexOf("sloppy"); p >= 0)
        out.push_back(EveryLevel(
            stats, static_cast<size_t>(p), 1, 3, "sloppy: " + Range(1, 3, stats) + " won in >= 90% of tries",
            [](const LevelFigures& f) { return f.WinRate() >= 0.9; }, rate));
    if (const int p = stats.IndexOf("no-upgrades"); p >= 0) NoUpgrades(stats, static_cast<size_t>(p), out);
    // With fewer than 4 levels EveryLevel would find nothing to check and call the goal met.
    if (const int p = stats.IndexOf("random"); p >= 0 && stats.levels() >= 4)
        out.push_back(EveryLevel(
            stats, static_cast<size_t>(p), 4, stats.levels(),
            "random: <= 40% of tries won on every level from level 4 on",
            [](const LevelFigures& f) { return f.WinRate() <= 0.4; }, rate));
    return out;
}
