// The balance run's progress on one terminal line, rewritten in place: runs done, levels played and
// an estimate of the time left. Silent when the output is not a terminal.
#pragma once

#include <chrono>

class BalanceProgress {
public:
    BalanceProgress(int runs, int levelsPerRun);
    ~BalanceProgress(); // clears the line

    void LevelPlayed();
    void RunDone();

private:
    void Show();

    bool terminal_;
    int runs_, levelsPerRun_;
    int runsDone_ = 0, levelsPlayed_ = 0; // levels won or given up
    std::chrono::steady_clock::time_point start_;
};
