// Arbitrary bytes as the "game_data" document: the reader answers with a configuration or one error
// line, never a crash, and a configuration it accepts survives indexing and every lookup.
#include "data/ConfigSchema.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseResult<GameData> result = ParseGameData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.value) {
        if (result.error.empty() || result.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    GameData& gd = *result.value;
    gd.Init();
    const int past = static_cast<int>(gd.levels.size() + gd.bossDatas.size()) + 1;
    for (int n : {-1, 0, 1, past}) {
        gd.GetLevelData(n);
        gd.GetBossData(n);
        gd.upgradeData.GetUpgradeCountData(n);
        gd.upgradeData.GetUpgradeAttackData(n);
        gd.upgradeData.GetUpgradeEarnData(n);
    }
    return 0;
}
