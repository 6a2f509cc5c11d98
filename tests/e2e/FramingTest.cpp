// The crowd in view: each layout the level table names, played by the autoplay's seeded input and
// by a weave from edge to edge of the track, keeps every member inside the portrait frame on every
// frame, the lead in the lower part of the picture outside fights and the boss, and the crowd's
// count badge off every door's text.
#include "app/Autoplay.h"
#include "app/CurrentLevel.h"
#include "app/GameComponents.h"
#include "app/scenario/CrowdView.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/CountBadge.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "level_objects/Mutiple.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using namespace platform;

namespace {

constexpr float kFrameMargin = 0.02f;
// Shares of the picture's height counted from the top, so the highest place is the smaller number.
// On 1920 pixels the lead may stand from 864 to 1536 pixels down.
constexpr float kLeadHighest = 0.45f, kLeadLowest = 0.8f;
constexpr int kWidth = 1080, kHeight = 1920;

struct Layout {
    int level; // the first level that plays it
    std::string mapName;
};

// Every layout the shipped level table names, with the first level that plays it.
std::vector<Layout> LayoutsOfTheLevelTable() {
    std::ifstream in(std::string(THRONG_ASSETS_DIR) + "/game_data.json");
    // Parses with exceptions off and comments allowed. The list is built while the test cases are
    // generated, outside any test, so an unreadable file gives a discarded value and then an empty
    // list instead of a throw.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false, true);
    std::vector<Layout> layouts;
    if (data.is_discarded()) return layouts;
    std::map<int, std::string> names;
    for (const auto& map : data["mapDatas"])
        names[map["id"].get<int>()] = map["mapName"].get<std::string>();
    std::set<int> seen;
    for (const auto& level : data["levels"]) {
        const int mapId = level["mapId"].get<int>();
        // insert reports true only the first time a map id comes up, so levels on maps 1, 2, 1
        // give two layouts. Which level counts as first follows the order in the file. A map id
        // without a name is dropped.
        if (seen.insert(mapId).second && names.count(mapId))
            layouts.push_back({level["id"].get<int>(), names[mapId]});
    }
    return layouts;
}

using Steering = Autoplay::Steering;

class FramingTest : public testing_support::EngineTest,
                    public testing::WithParamInterface<std::tuple<Layout, Steering>> {};

// Empty references are skipped, so a group that is gone counts as not fighting.
bool AnyEnemyFighting(const LevelControl& level) {
    for (const Ref<EnermyGroup>& group : level.enermyGroup)
        if (group && group->isFight) return true;
    return false;
}

// The crowd's count badge, where it stands this frame, against every door's text still shown.
bool BadgeMeetsADoorsText(const LevelControl& level, const PlayerGroupControl& crowd) {
    const CountBadge* badge = crowd.gameObject()->GetComponentInChildren<CountBadge>();
    // Without a badge there is nothing that could cover a text, so the frame passes.
    if (!badge) return false;
    const ViewCamera view = CountBadge::PictureView();
    const CountBadge::Box box = badge->BadgeOnPicture(view);
    for (const Mutiple* door : level.gameObject()->GetComponentsInChildren<Mutiple>()) {
        const TextMesh* text = door->doorText.get();
        // A label that is missing, disabled or empty shows nothing and cannot be covered. Both
        // boxes are taken through the same view, so they can be compared.
        if (text && text->enabled() && !text->text.empty() &&
            box.Meets(CountBadge::LabelOnPicture(view, *text)))
            return true;
    }
    return false;
}

// Plays one layout with one steering to its result, while a callback measures each watched frame.
// Failures are only counted there and judged after the run, so one bad frame does not hide how
// many follow or how far the crowd strayed.
TEST_P(FramingTest, EveryMemberStaysInFrameAndTheLeadStaysLow) {
    const auto& [layout, steering] = GetParam();
    RegisterGameComponents();
    // The same size is passed to MeasureCrowdView below, so the view is judged for the portrait
    // picture the game is told it has.
    Input::state().screenWidth = kWidth;
    Input::state().screenHeight = kHeight;
    G::dc().Load();
    ASSERT_TRUE(G::dc().hasConfig());
    // Set before the scene loads and the level is chosen. The report's level is compared with it
    // afterwards, so a run of another layout cannot pass for this one.
    PlayerPrefs::SetInt(G::LEVEL, layout.level);
    SceneManager::LoadScene("Prepare");
    engine.Step(engine.options().frameTime);

    Autoplay player(engine, steering);
    int frames = 0, outOfFrame = 0, leadOffLine = 0, badgeOnText = 0;
    std::string firstOut, firstOffLine, firstOnText;
    // Starts inside out, with the minimums at 1 and the maximums at 0, so that the first measured
    // frame replaces them.
    CrowdView extremes{true, 1, 1, 0, 0, {1, 0}}; // the lead's highest and lowest y in lead.x, lead.y
    // The callback holds the counters and texts by reference, so they have to outlive the run
    // below.
    player.WatchFrames([&] {
        LevelControl* level = CurrentLevel();
        PlayerGroupControl* crowd = level ? level->player.get() : nullptr;
        // Frames without a level or a crowd are not judged and do not count towards the frames
        // played.
        if (!crowd) return;
        ++frames;
        const CrowdView view = MeasureCrowdView(*crowd, kWidth, kHeight);
        const std::string where = "at " + std::to_string(Time::time()) + " s: " + view.ToJson().dump();
        // The counter goes up only on a failing frame, and its value before the increment picks
        // out the first one. On the third bad frame it goes from 2 to 3 and firstOut keeps the
        // first frame's text.
        if (!view.InsideFrame(kFrameMargin) && outOfFrame++ == 0) firstOut = where;
        if (BadgeMeetsADoorsText(*level, *crowd) && badgeOnText++ == 0) firstOnText = where;
        if (view.any) {
            extremes.left = std::min(extremes.left, view.left);
            extremes.top = std::min(extremes.top, view.top);
            extremes.right = std::max(extremes.right, view.right);
            extremes.bottom = std::max(extremes.bottom, view.bottom);
        }
        // The lead's band applies only while neither the crowd nor an enemy group is fighting and
        // members remain. The frame and badge checks above run in fights too.
        const bool leadFree = !crowd->isFight && !AnyEnemyFighting(*level) && crowd->GetGroupCount() > 0;
        if (!leadFree) return;
        extremes.lead = {std::min(extremes.lead.x, view.lead.y), std::max(extremes.lead.y, view.lead.y)};
        if ((view.lead.y < kLeadHighest || view.lead.y > kLeadLowest) && leadOffLine++ == 0)
            firstOffLine = where;
    });
    const LevelReport report = player.PlayToResult();
    ASSERT_EQ(report.level, layout.level);
    // The counts below would also be zero if hardly a frame had been watched, so this keeps an
    // empty run from passing.
    EXPECT_GT(frames, 60) << "the level was played";
    EXPECT_EQ(outOfFrame, 0) << "frames with a member outside the frame; the first " << firstOut
                             << "; the crowd reached " << extremes.ToJson()["members"].dump();
    EXPECT_EQ(badgeOnText, 0) << "frames with the count badge on a door's text; the first " << firstOnText;
    EXPECT_EQ(leadOffLine, 0) << "frames with the lead off its band; the first " << firstOffLine
                              << "; the lead's y ranged over " << extremes.ToJson()["lead"].dump();
}

// The test framework accepts only letters, digits and underscores in a case name, and no name
// twice, so the map names must keep to that. The suffix tells apart the two runs of one layout.
std::string FramingCaseName(const testing::TestParamInfo<std::tuple<Layout, Steering>>& info) {
    const auto& [layout, steering] = info.param;
    return layout.mapName + (steering == Steering::Weave ? "_weave" : "_autoplay");
}

// Combine pairs every layout with both steerings, so five layouts would make ten cases.
INSTANTIATE_TEST_SUITE_P(ShippedLayouts, FramingTest,
                         testing::Combine(testing::ValuesIn(LayoutsOfTheLevelTable()),
                                          testing::Values(Steering::BetterDoor, Steering::Weave)),
                         FramingCaseName);

} // namespace
