// Every shipped sprite recipe rasterises, and a broken recipe names the place of its fault.
#include "platform/widgets/sprites/SpriteLibrary.h"
#include "platform/widgets/WidgetFixture.h"
#include "platform/widgets/sprites/SpriteRaster.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

using namespace platform;
using widgets_test::WidgetTest;

namespace {

TEST_F(WidgetTest, EverySpriteRecipeRasterisesAndABrokenOneNamesThePlace) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(THRONG_ASSETS_DIR) / "UI")) {
        if (entry.path().extension() != ".sprite") continue;
        std::string name = fs::relative(entry.path(), THRONG_ASSETS_DIR).generic_string();
        // Cuts the 7 characters of ".sprite", so "UI/coin.sprite" is loaded as "UI/coin".
        name.resize(name.size() - 7);
        std::string error;
        const SpriteImage* sprite = SpriteLibrary::Load(name, error);
        // Must be an ASSERT, since the next line dereferences the pointer.
        ASSERT_TRUE(sprite) << error;
        EXPECT_EQ(sprite->rgba.size(), static_cast<size_t>(sprite->width * sprite->height * 4));
        ++count;
    }
    // Without a minimum count, a folder holding no recipes would pass unnoticed.
    EXPECT_GE(count, 10);
    const SpriteImage* coin = SpriteLibrary::Find("UI/coin");
    ASSERT_TRUE(coin);
    // Byte offset of the middle pixel, row by row at four bytes each: a 64 by 64 image would give
    // (32 * 64 + 32) * 4 = 8320, and adding 3 reaches its alpha.
    const size_t centre = (static_cast<size_t>(coin->height / 2) * coin->width + coin->width / 2) * 4;
    EXPECT_EQ(coin->rgba[centre + 3], 255) << "opaque in the middle";
    EXPECT_EQ(coin->rgba[3], 0) << "clear in the corner";

    SpriteImage image;
    std::string error;
    // The circle has a centre but no radius, so the error has to give both the shape's index and
    // the absent field.
    EXPECT_FALSE(RasteriseSprite(
        nlohmann::json::parse(R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [4, 4]}]})"),
        image, error));
    EXPECT_EQ(error, "shapes[0]: field 'radius' is missing");
}

} // namespace
