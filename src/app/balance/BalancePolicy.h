// The players the balance report plays with: each a style of the autoplay, acting only through the
// game's touch input and interface. Fixed for the program's life.
#pragma once

#include "app/AutoplayStyle.h"

#include <string>
#include <string_view>
#include <vector>

struct BalancePolicy {
    std::string name;
    AutoplayStyle style;
};

// Every policy, in the order the report lists them.
const std::vector<BalancePolicy>& BalancePolicies();
// The policy of that name, or nullptr.
const BalancePolicy* FindBalancePolicy(std::string_view name);
