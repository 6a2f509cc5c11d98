/*
 * Plays one job from start to finish in the calling process. PlayBalanceRun sets up a scratch data
 * directory, an engine, a fixed clock and the configuration, in that order, then lets one Autoplay
 * player take the levels in turn. Each try yields a row at once, so rows already handed over
 * remain even if the run fails later.
 */
#include "app/balance/BalanceRun.h"

#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "app/scenario/ScenarioPlay.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Engine.h"
#include "platform/util/Log.h"

#include <unistd.h>

using namespace platform;

namespace {

// The date every run plays on: with the clock standing still no offline earnings pile up between
// levels, and every run sees the same calendar.
constexpr int64_t kPinnedUnixMillis = 1767225600000; // 2026-01-01 00:00 UTC
constexpr double kMostLevelSeconds = 180;

} // namespace

bool PlayBalanceRun(const BalanceJob& job, const std::function<void(const BalanceRow&)>& row) {
    CommandLine options;
    options.assetsDir = job.assetsDir;
    options.seed = job.seed;
    // The process id in the name keeps runs in parallel processes apart.
    const ScratchDataDir scratch(options, "throng-balance-" + std::to_string(getpid()) + "-");
    Engine engine(options.ForEngine());
    Clock::SetFixedForTests(kPinnedUnixMillis);
    RegisterGameComponents();
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        Log::Error("balance: cannot start without a good game_data configuration (see the error above)");
        return false;
    }
    SceneManager::LoadScene("Prepare");
    engine.Step(engine.options().frameTime);
    // A copy, because the policy is shared and const while the seed differs from run to run.
    AutoplayStyle style = job.policy->style;
    style.seed = job.seed;
    Autoplay player(engine, style);
    for (int level = 1; level <= job.levels; ++level) {
        // Has no bound of its own: it ends on a win, on the last try lost or on an unexpected
        // level.
        for (int attempt = 1;; ++attempt) {
            const LevelReport report = player.PlayLevel(kMostLevelSeconds);
            // A win must lead to the next level and a loss back to the same one; otherwise the
            // rows would be booked under the wrong level.
            if (report.level != level) {
                Log::Error("balance: " + job.policy->name + " run " + std::to_string(job.run) +
                           " expected level " + std::to_string(level) + " and found level " +
                           std::to_string(report.level));
                return false;
            }
            row({job.policy->name, job.run, level, attempt, report.success, report.seconds,
                 report.peakMembers, report.membersAtBoss, report.moneyBefore, G::dc().GetMoney()});
            if (report.success) break;
            // Running out of tries is a valid result, not a failure; the levels above simply get
            // no rows.
            if (attempt == kMostTries) return true;
        }
    }
    return true;
}
