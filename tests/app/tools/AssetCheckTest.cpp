// `throng --check-assets`: the shipped assets pass, and each broken file is named.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

TEST(HeadlessRun, CheckAssetsNamesEveryBrokenFile) {
    testing_support::TempDir data;
    const RunResult good = RunThrong("--check-assets --data-dir " + data.path().string());
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find(" 0 problems"), std::string::npos) << good.output;

    testing_support::TempDir assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    assets.Write("Fx/Smoke.json", R"({"name": "Smoke", "components": [{"type": "NoSuchComponent"}]})");
    assets.Write("Scenes/ShopScene.json", R"({"objects": [)");
    std::ifstream bossFile(assets.path() / "Figures/Boss.json");
    std::string boss((std::istreambuf_iterator<char>(bossFile)), std::istreambuf_iterator<char>());
    boss.replace(boss.find(R"("mesh": "sphere")"), 16, R"("mesh": "sphre")");
    assets.Write("Figures/Boss.json", boss);
    const RunResult bad = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("Fx/Smoke.json: components[0]: unknown component type"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("Scenes/ShopScene.json"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Figures/Boss.json: parts[1].mesh: 'sphre' is not a mesh"), std::string::npos)
        << bad.output;
}

} // namespace
