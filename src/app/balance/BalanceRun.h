// One balance run in this process: a fresh store, levels 1..N played in order as a player would,
// each lost level retried until it is won or its tries run out.
#pragma once

#include "app/balance/BalancePolicy.h"
#include "app/balance/BalanceRow.h"

#include <cstdint>
#include <filesystem>
#include <functional>

constexpr int kMostTries = 10; // a level lost this often is a wall: the run stops there

struct BalanceJob {
    const BalancePolicy* policy = nullptr;
    int run = 1;
    int levels = 1;
    uint64_t seed = 1;
    std::filesystem::path assetsDir; // empty: the build's
};

// Plays the run, handing each try's row to `row` as the try ends. False when the game could not
// start or a level would not play (the error line says why).
bool PlayBalanceRun(const BalanceJob& job, const std::function<void(const BalanceRow&)>& row);
