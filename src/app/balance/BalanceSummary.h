// The one-screen text summary of a balance report: per level and policy the share of tries won and
// the tries needed, the runs that stopped at a wall, and each goal met or not.
#pragma once

#include "app/balance/BalanceGoals.h"
#include "app/balance/BalanceStats.h"

#include <string>
#include <vector>

std::string BalanceSummary(const BalanceStats& stats, const std::vector<GoalResult>& goals, int runs,
                           double seconds);
