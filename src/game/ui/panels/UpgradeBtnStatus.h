// The three faces of an upgrade button: pay coins, free through a rewarded advertisement, or done.
#pragma once

#include <cstdint>

enum class UpgradeBtnStatus : int32_t { Upgrade = 0, AdFree = 1, Max = 2 };
