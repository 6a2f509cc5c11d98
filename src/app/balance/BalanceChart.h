// balance.svg: two charts over the levels, one line per policy: the share of tries won, and the
// tries a run needed.
#pragma once

#include "app/balance/BalanceStats.h"

#include <string>

std::string BalanceChart(const BalanceStats& stats, int runs);
