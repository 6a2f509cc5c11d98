// `throng --check-assets`: the shipped assets pass, and each broken file is named.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

// Runs the asset check as a separate program, first on the shipped assets and then on temporary
// copies with faults put in. Each test copies the whole asset folder, rewrites chosen files in the
// copy and looks for the messages in the program's output. Exit status 0 means no problems and 1
// means that some were found. Copying first keeps the shipped files unchanged and leaves the rest
// of the assets valid, so the reported problems come from the edits.
TEST(HeadlessRun, CheckAssetsNamesEveryBrokenFile) {
    testing_support::TempDir data;
    const RunResult good = RunThrong("--check-assets --data-dir " + data.path().string());
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find(" 0 problems"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find("level 1 plays Level/Level01 in the theme meadow"), std::string::npos)
        << "each level's layout and theme are listed:\n"
        << good.output;
    EXPECT_NE(good.output.find("level 6 plays Level/Level06 in the theme desert"), std::string::npos);

    testing_support::TempDir assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // Valid JSON with a component type that does not exist, so the fault is found only when the
    // components are looked up.
    assets.Write("Fx/Smoke.json", R"({"name": "Smoke", "components": [{"type": "NoSuchComponent"}]})");
    // The text stops inside the array, so this file already fails as JSON.
    assets.Write("Scenes/ShopScene.json", R"({"objects": [)");
    std::ifstream bossFile(assets.path() / "Figures/Boss.json");
    std::string boss((std::istreambuf_iterator<char>(bossFile)), std::istreambuf_iterator<char>());
    // 16 is the length of "mesh": "sphere" with its quotes and space. The first match is changed,
    // which must be the one in parts[1] for the message below. If the text were no longer in the
    // file, find would give npos and replace would throw.
    boss.replace(boss.find(R"("mesh": "sphere")"), 16, R"("mesh": "sphre")");
    assets.Write("Figures/Boss.json", boss);
    const RunResult bad = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    // Three files are broken in one run and all three must be named, so the check has to go on
    // after the first fault.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("Fx/Smoke.json: components[0]: unknown component type"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("Scenes/ShopScene.json"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Figures/Boss.json: parts[1].mesh: 'sphre' is not a mesh"), std::string::npos)
        << bad.output;
}

// Replaces the list of looks twice in the same copy: first with entries that parse but point at
// things that do not exist, then with an entry that lacks a key.
TEST(HeadlessRun, CheckAssetsHoldsTheShopsLooksToTheFigureAndTheSprites) {
    testing_support::TempDir data, assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // The first look is valid. The second names an item that is no slot of the figure, and the
    // third has an icon without a picture.
    assets.Write("Shop/looks.json", R"({"looks": [
        {"id": "classic", "name": "Classic", "price": 0, "color": "#338CFF"},
        {"id": "cape", "name": "Cape", "price": 10, "color": "#338CFF", "item": "Cape"},
        {"id": "cap", "name": "Cap", "price": 20, "color": "#338CFF", "item": "Cap", "icon": "UI/no_such_icon"}]})");
    const RunResult run = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("Shop/looks.json: looks[1] ('cape'): item 'Cape' is no slot of Figures/Role.json"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Shop/looks.json: looks[2] ('cap'): icon: "), std::string::npos) << run.output;
    // The exact count shows that the valid look and the third look's item raise no problem of
    // their own.
    EXPECT_NE(run.output.find(" 2 problems"), std::string::npos) << run.output;

    // This overwrites the earlier list, so its two problems are gone and the missing color is the
    // fault left to find.
    assets.Write("Shop/looks.json", R"({"looks": [{"id": "classic", "name": "Classic", "price": 0}]})");
    const RunResult broken = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                       data.path().string());
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("Shop/looks.json: looks[0].color: missing key"), std::string::npos)
        << broken.output;
}

// Puts three faults into one copy: a number too large in each of two JSON files, and levels from
// startRecordLevel on that have no map left.
TEST(HeadlessRun, CheckAssetsNamesNumbersBeyondADoubleAndRandomLevelsWithoutMaps) {
    testing_support::TempDir data, assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    assets.Write("Settings/sdk.json", R"({"ads": {"loadLatency": 1e400}})");
    assets.Write("Audio/tap.json", R"({"duration": 1e400, "layers": []})");
    std::ifstream gameDataFile(assets.path() / "game_data.json");
    // The last two arguments keep exceptions on and let the parser skip comments in the file.
    nlohmann::json gameData = nlohmann::json::parse(gameDataFile, nullptr, true, true);
    // Levels below startRecordLevel keep their maps, so the message must come from looking at the
    // later levels alone. With the shipped value 5, levels 1 to 4 stay as they are.
    for (auto& level : gameData["levels"])
        if (level["id"] >= gameData["userConfig"]["startRecordLevel"]) level["mapId"] = -1;
    assets.Write("game_data.json", gameData.dump());
    const RunResult run = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("sdk.json: broken JSON: a number too large"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Audio/tap.json: broken JSON: a number too large"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("game_data: no level from startRecordLevel 5 on has a map"), std::string::npos)
        << run.output;
}

} // namespace
