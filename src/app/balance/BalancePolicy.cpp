#include "app/balance/BalancePolicy.h"

#include <algorithm>

namespace {

AutoplayStyle Best() {
    AutoplayStyle s;
    s.buysUpgrades = true;
    return s;
}

// A newcomer: sees things late and aims roughly, but finds the upgrade panel.
AutoplayStyle Sloppy() {
    AutoplayStyle s = Best();
    s.reactionSeconds = 0.4;
    s.aimNoise = 2.5f;
    s.noiseSeconds = 0.8;
    return s;
}

// Random steering, and no eye for the upgrade panel either: held against no-upgrades, it shows
// what steering is worth.
AutoplayStyle Random() {
    AutoplayStyle s;
    s.aimless = true;
    return s;
}

} // namespace

const std::vector<BalancePolicy>& BalancePolicies() {
    static const std::vector<BalancePolicy> policies = {
        {"best", Best()},
        {"no-upgrades", AutoplayStyle{}},
        {"sloppy", Sloppy()},
        {"random", Random()},
    };
    return policies;
}

const BalancePolicy* FindBalancePolicy(std::string_view name) {
    const auto& all = BalancePolicies();
    const auto it =
        std::find_if(all.begin(), all.end(), [name](const BalancePolicy& p) { return p.name == name; });
    return it == all.end() ? nullptr : &*it;
}
