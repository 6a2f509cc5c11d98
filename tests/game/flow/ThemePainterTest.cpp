// The play scene paints its level in the theme of the level number: level 6 is the second theme's.
#include "flow/ThemePainter.h"
#include "game/ui/UIFixture.h"

#include "level_objects/Mutiple.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Levels 1 and 6 are loaded in turn, and the painted scene is compared with the entry that a
// separately loaded theme table gives for the same number: theme name, camera sky and fog, and
// door colours.
TEST_F(InterfaceTest, TheLevelIsPaintedInTheThemeOfItsNumber) {
    std::string error;
    const auto table = ThemeTable::Load(error);
    ASSERT_TRUE(table) << error;
    for (int level : {1, 6}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(LoadLevel(level));
        const Theme& look = table->ForLevel(level);
        EXPECT_EQ(Object("Theme")->GetComponent<ThemePainter>()->theme, look.name);
        const Camera* lens = Object("Main Camera")->GetComponent<Camera>();
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->backgroundColor, look.sky);
        EXPECT_EQ(lens->fogColor, look.fog);
        int doors = 0;
        // Climbs from one tagged object to the root of its tree, so that the search below covers
        // the doors of the whole tree and not just those under that object.
        for (const Mutiple* door : GameObject::FindWithTag("Multiple")
                                       ->transform()
                                       ->root()
                                       ->gameObject()
                                       ->GetComponentsInChildren<Mutiple>()) {
            ++doors;
            EXPECT_EQ(door->factorColors, look.doorColors);
            EXPECT_EQ(door->panel->color, door->ColorOf(door->mutiple));
        }
        // Without a door the loop above would check nothing and still pass.
        EXPECT_GT(doors, 0);
    }
    // If both levels shared a theme, a painter that ignored the level number could pass.
    EXPECT_NE(table->ForLevel(1).name, table->ForLevel(6).name);
}

} // namespace
