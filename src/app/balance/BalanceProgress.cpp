/*
 * Redraws one terminal line whenever a level or a run ends, and erases it on destruction.
 */
#include "app/balance/BalanceProgress.h"

#include "app/balance/BalanceFormat.h"

#include <cstdio>
#include <string>
#include <unistd.h>

BalanceProgress::BalanceProgress(int runs, int levelsPerRun)
    : terminal_(isatty(STDOUT_FILENO) == 1), runs_(runs), levelsPerRun_(levelsPerRun),
      start_(std::chrono::steady_clock::now()) {
    Show();
}

BalanceProgress::~BalanceProgress() {
    if (!terminal_) return;
    // Back to the first column, then erase to the end of the line.
    std::printf("\r\033[K");
    std::fflush(stdout);
}

void BalanceProgress::LevelPlayed() {
    ++levelsPlayed_;
    Show();
}

void BalanceProgress::RunDone() {
    ++runsDone_;
    Show();
}

void BalanceProgress::Show() {
    if (!terminal_) return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Every run plays at most every level once it wins them; the runs still to come are counted at that.
    const double total = static_cast<double>(runs_) * levelsPerRun_;
    std::string left = "-";
    // Assumes the pace so far holds: 4 runs of 30 levels make 120, so 30 levels played in 60 s
    // leave 60 * 90 / 30 = 180 s, shown as 3m00s.
    if (levelsPlayed_ > 0) left = Minutes(elapsed * (total - levelsPlayed_) / levelsPlayed_);
    std::printf("\r\033[Kbalance: runs %d/%d, levels played %d, about %s left", runsDone_, runs_,
                levelsPlayed_, left.c_str());
    // The line has no newline, so buffered output might not show without this.
    std::fflush(stdout);
}
