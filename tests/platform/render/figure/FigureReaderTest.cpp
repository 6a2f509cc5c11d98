// Figure files: every problem is one line naming the file and the place in it; a template naming a
// broken figure fails with the figure's own line; a file is read once per application.
#include "platform/physics/LayerMask.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/figure/FigureDescription.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <gmock/gmock.h>
#include <ostream>
#include <string>

using namespace platform;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A valid part that most cases reuse, so that the fault under test lies elsewhere in the figure.
// Anchors, channels and the repeated name in the cases refer to it as "Body".
const std::string kBody =
    R"({"name": "Body", "mesh": "box", "joint": [0, 0.5, 0], "size": [1, 1, 1], "color": "tint"})";

// A figure with these parts, motions and extra top-level fields; "Stand" is its standing motion.
std::string Figure(const std::string& parts = kBody, const std::string& motions = R"({"Stand": {}})",
                   const std::string& extra = "") {
    // The extra text follows a finished field, so it has to bring its own leading comma.
    return R"({"pivot": 0.5, "parts": [)" + parts + R"(], "motions": )" + motions +
           R"(, "standing": "Stand")" + extra + "}";
}
// The tested channels become the motion "M", which is why the expected places begin with
// "motions.M". "Stand" is kept so that the standing motion exists.
std::string Motion(const std::string& channels) {
    return R"({"Stand": {}, "M": )" + channels + "}";
}
// Made to be passed as the extra text of Figure, hence the leading comma. The anchors are a whole
// JSON object, while the pieces are list elements without their brackets, so an empty string gives
// an empty list.
std::string Pieces(const std::string& anchors, const std::string& pieces) {
    return R"(, "anchors": )" + anchors + R"(, "pieces": [)" + pieces + "]";
}
// A valid anchor, so that in the case using it the piece's anchor name is the one thing wrong.
const std::string kFace = R"({"face": {"part": "Body"}})";

// The JSON is a std::string because many cases join it from the helpers above; the name and the
// expected error are plain literals.
struct ErrorCase {
    const char* name;
    std::string json;
    const char* error; // after "Figures/Stick.json: "
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

class FigureErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FigureErrorTest, NamesTheFileAndThePlace) {
    // The names "Red" and "Blue" exist here so that "Green" in the layer tint case is unknown
    // among real layers.
    const LayerSettings layers =
        LayerSettings::Parse(R"({"layers": {"3": "Red", "4": "Blue"}})", "ProjectSettings.json");
    const FigureLoad load = ParseFigure(GetParam().json, "Figures/Stick.json", layers);
    // A failed parse gives no figure at all, not one built up to the point of the error.
    EXPECT_FALSE(load.figure);
    // Compares just the beginning, so a case can stop partway through a long list of known names
    // and the rest of the list may grow.
    EXPECT_THAT(load.error, StartsWith(std::string("Figures/Stick.json: ") + GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    FigureErrors, FigureErrorTest,
    ::testing::Values(
        ErrorCase{"BrokenJson", "{\"pivot\": 0.5,\n \"parts\": [}", "broken JSON at line 2, column 12"},
        ErrorCase{"UnknownField", Figure(kBody, R"({"Stand": {}})", R"(, "shadows": 1)"),
                  "unknown field 'shadows'; known fields: pivot, topplesBelowLean, shadow, colors"},
        ErrorCase{"NoPivot", R"({"parts": [], "motions": {}, "standing": "Stand"})", "missing field 'pivot'"},
        ErrorCase{"NoParts", Figure(""), "parts: a figure needs at least one part"},
        ErrorCase{
            "MisspeltMesh",
            Figure(R"({"name": "Body", "mesh": "capsul", "joint": [0, 0, 0], "size": [1, 1, 1],
                                            "color": "tint"})"),
            "parts[0].mesh: 'capsul' is not a mesh; meshes: box, sphere, capsule, cylinder, cone, plane"},
        ErrorCase{"PartNamedTwice", Figure(kBody + "," + kBody),
                  "parts[1].name: 'Body' names an earlier part"},
        ErrorCase{
            "JointAndAt", Figure(R"({"name": "Body", "mesh": "box", "joint": [0, 0, 0], "at": [0, 1, 0],
                                          "size": [1, 1, 1], "color": "tint"})"),
            "parts[0]: needs either a 'joint' (where it turns) or an 'at' (where its middle is), not both"},
        ErrorCase{"FlatPart", Figure(R"({"name": "Body", "mesh": "box", "joint": [0, 0, 0], "size": [1, 0, 1],
                                        "color": "tint"})"),
                  "parts[0].size: every size must be greater than 0"},
        ErrorCase{"ParentListedLater",
                  Figure(R"({"name": "Arm", "parent": "Body", "mesh": "box", "joint": [0, 0, 0],
                                                 "size": [1, 1, 1], "color": "tint"},)" +
                         kBody),
                  "parts[0].parent: no earlier part named 'Body'"},
        ErrorCase{"ColourNotInPalette", Figure(R"({"name": "Body", "mesh": "box", "joint": [0, 0, 0],
                                                  "size": [1, 1, 1], "color": "skin"})"),
                  "parts[0].color: 'skin' is neither 'tint' nor a name from 'colors'"},
        ErrorCase{"TintInPalette", Figure(kBody, R"({"Stand": {}})", R"(, "colors": {"tint": [1, 0, 0]})"),
                  "colors.tint: 'tint' is the model's own colour"},
        ErrorCase{"TintOfAnUnknownLayer",
                  Figure(kBody, R"({"Stand": {}})", R"(, "layerTints": {"Green": [0, 1, 0]})"),
                  "layerTints.Green: no layer of that name; layers: Default, TransparentFX"},
        ErrorCase{"AnchorOnAnUnknownPart",
                  Figure(kBody, R"({"Stand": {}})", Pieces(R"({"hand": {"part": "Arm"}})", "")),
                  "anchors.hand.part: no part named 'Arm'"},
        ErrorCase{
            "PieceAtAnUnknownAnchor",
            Figure(kBody, R"({"Stand": {}})",
                   Pieces(kFace, R"({"anchor": "hand", "mesh": "box", "size": [1, 1, 1], "color": "tint"})")),
            "pieces[0].anchor: no anchor named 'hand'"},
        ErrorCase{"ChannelOfAnUnknownPart", Figure(kBody, Motion(R"({"Arm.x": 10})")),
                  "motions.M.Arm.x: no part named 'Arm'"},
        ErrorCase{"UnknownChannel", Figure(kBody, Motion(R"({"Body.w": 10})")),
                  "motions.M: unknown channel 'Body.w'; channels: loop, bob, lean, yaw, roll, <part>.x"},
        ErrorCase{
            "EmptyChannel", Figure(kBody, Motion(R"({"bob": []})")),
            "motions.M.bob: expected a number or a list of numbers and terms, found an array of 0 values"},
        ErrorCase{"TermWithoutAShape", Figure(kBody, Motion(R"({"bob": [{"sine": 1}]})")),
                  "motions.M.bob[0]: a term names its shape, one of sin, cos, abs_sin"},
        ErrorCase{"MisspeltTermField", Figure(kBody, Motion(R"({"bob": [1, {"sin": 1, "cycle": 2}]})")),
                  "motions.M.bob[1]: unknown field 'cycle'; known fields: sin, cycles"},
        ErrorCase{"EaseBackwards",
                  Figure(kBody, Motion(R"({"lean": [{"ease": 10, "from": 0.5, "to": 0.2}]})")),
                  "motions.M.lean[0]: 'to' must be after 'from'"},
        ErrorCase{"FallWithoutItsEnd",
                  Figure(kBody, Motion(R"({"lean": [{"ease": 10, "from": 0, "to": 0.2, "fallFrom": 0.5}]})")),
                  "motions.M.lean[0]: missing field 'fallTo'"},
        ErrorCase{"ClipOfAnUnknownMotion",
                  Figure(kBody, R"({"Stand": {}})", R"(, "clips": {"Stick_Run": "Run"})"),
                  "clips.Stick_Run: no motion named 'Run'; motions: Stand"},
        ErrorCase{"NoStandingMotion",
                  R"({"pivot": 0.5, "parts": [)" + kBody + R"(], "motions": {"Stand": {}}})",
                  "missing field 'standing'"}),
    testing_support::CaseName{});

// Unlike the cases above, these tests go through real files: the temporary folder is laid over the
// application's assets, so "Figures/Stick" is found there by its resource name.
class FigureFileTest : public testing_support::EngineTest {
protected:
    FigureFileTest() {
        // Registered before a template is parsed, because the template names its component by the
        // type "CharacterModel".
        RegisterRenderComponents();
        engine.app().AddAssetOverlay(assets.path());
    }
    // Members are built before the constructor's body runs, so the folder's path is ready when the
    // overlay is added.
    testing_support::TempDir assets;
};

TEST_F(FigureFileTest, ATemplateNamingABrokenFigureFailsWithTheFiguresLine) {
    // Written before the template is parsed, since parsing it already loads the figure. The JSON
    // itself is well formed; the fault is a string where the channel needs a number or a list.
    assets.Write("Figures/Stick.json", Figure(kBody, Motion(R"({"Body.x": "ten"})")));
    const PrefabLoad load = ParsePrefab(
        R"({"components": [{"type": "CharacterModel", "figure": "Figures/Stick"}]})", "Puppet.json");
    EXPECT_FALSE(load.prefab);
    // The error is checked in two halves: here the template's part, with the component, the field
    // and the figure's name, and below the figure's own line with its file and place.
    EXPECT_THAT(load.error, HasSubstr("(CharacterModel): field 'figure': figure 'Figures/Stick': "));
    EXPECT_THAT(load.error, HasSubstr("Figures/Stick.json: motions.M.Body.x: expected a number or a list"));
}

TEST_F(FigureFileTest, IsReadOnceAndABrokenOneLogsOnce) {
    assets.Write("Figures/Stick.json", Figure());
    const auto first = Resources::LoadFigure("Figures/Stick");
    ASSERT_TRUE(first);
    // If the file were read again, this text would fail to parse, and the result would be null
    // instead of the first figure.
    assets.Write("Figures/Stick.json", "not JSON");
    // Compares the pointers, so an equal figure from a second parse would not do.
    EXPECT_EQ(Resources::LoadFigure("Figures/Stick"), first) << "cached, not read again";

    EXPECT_FALSE(Resources::LoadFigure("Figures/Missing"));
    // The failure has to be remembered as well: the second request gives null again without
    // another log line.
    EXPECT_FALSE(Resources::LoadFigure("Figures/Missing"));
    // A single line also covers the overwritten file, as reading that again would have logged its
    // broken JSON.
    ASSERT_EQ(log.lines().size(), 1u);
    // The resource name is given without an extension, and the message names the file that was
    // looked for, with ".json" added.
    EXPECT_THAT(log.lines()[0].text, StartsWith("Figures/Missing.json: not found"));
}

} // namespace
