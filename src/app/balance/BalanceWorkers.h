// Balance runs in parallel child processes: each job is played by a process of its own, forked
// before this process builds any engine, whose rows come back as CSV lines through a pipe.
#pragma once

#include "app/balance/BalanceRun.h"

#include <functional>
#include <vector>

struct WorkerEvents {
    std::function<void(const BalanceRow&)> row; // in the order each job's tries end
    std::function<void(const BalanceJob&, bool ok)>
        jobDone; // ok: the run played out and the process ended well
};

// Plays every job, at most `processes` at a time; returns when all have ended.
void RunInProcesses(const std::vector<BalanceJob>& jobs, int processes, const WorkerEvents& events);
