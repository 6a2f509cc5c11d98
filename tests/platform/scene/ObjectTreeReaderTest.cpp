// Reading templates and scenes: the first problem ends the read with one line naming the file and
// the place in it, and nothing is built.
#include "platform/scene/AssetFixture.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneAsset.h"

#include "support/CaseName.h"
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace scene_test;

namespace {

// One row of the table: the files to write, the resource to load, and the log line expected from
// it. A row without files tests a path where nothing exists.
struct BrokenCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // resource path, JSON text
    // The "Scenes/" prefix picks the loader, so a template in this table can't live in a folder of
    // that name.
    std::string load;                                       // a template path, or "Scenes/<scene>"
    std::string message;
    // Left false where the line ends in text that differs between runs, such as what follows "not
    // found in ", or where only the end of the message matters.
    bool exact = false; // else a substring of the line
};

// Joins the asset fixture with a table row as parameter. GoogleTest builds a new fixture for each
// row, so each gets empty asset folders, an empty log and its own engine. That is why so many rows
// can reuse the file name T.
class PrefabErrorTest : public AssetTest, public ::testing::WithParamInterface<BrokenCase> {};

// Writes the row's files, loads the one resource it names and compares the single line logged.
// Broken nested templates must also end in one line: the inner problem is appended to the outer
// place, not logged separately.
TEST_P(PrefabErrorTest, FailsWithOneLineNamingTheFileAndPlace) {
    // All files go in before the load, because a template reads the templates it nests while it is
    // being loaded itself.
    for (const auto& [path, text] : GetParam().files)
        Write(path, text);
    const std::string& load = GetParam().load;
    // LoadSceneAsset takes the scene's name without its folder, so the seven characters of
    // "Scenes/" are cut off: "Scenes/Bad" is loaded as "Bad", although its file was written under
    // the full path.
    const bool loaded = load.starts_with("Scenes/") ? LoadSceneAsset(load.substr(7)) != nullptr
                                                    : Resources::LoadPrefab(load) != nullptr;
    EXPECT_FALSE(loaded);
    // Stops the test here when the count is wrong, since the next line reads element 0. More than
    // one line is a failure too, because reading ends at the first problem.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    if (GetParam().exact)
        EXPECT_EQ(line, GetParam().message);
    else
        EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
    // The fixture puts no objects in the scene, so a root found here would be left over from a
    // half-built tree.
    EXPECT_TRUE(engine.activeScene().roots.empty());
}

// Builds JSON for a chain of single children by wrapping the text from the inside out. Nested(0)
// is {} and Nested(1) is {"children": [{}]}, so Nested(70) puts 70 levels below the root, past the
// limit of 64.
std::string Nested(int depth) {
    std::string json = "{}";
    for (int i = 0; i < depth; ++i)
        json = R"({"children": [)" + json + "]}";
    return json;
}

const BrokenCase kBrokenCases[] = {
    {"BrokenJson",
     {{"Bad", "{\n  \"name\": \"A\",\n  \"layer\": 3,,\n}"}},
     "Bad",
     "Bad.json: broken JSON at line 3, column 14: syntax error while parsing object key - unexpected ','; "
     "expected string literal",
     true},
    {"UnknownField",
     {{"Level/Level03", R"({"children": [{}, {}, {"components": [{"type": "TestMarker", "idd": 1}]}]})"}},
     "Level/Level03",
     "Level/Level03.json: children[2].components[0] (TestMarker): unknown field 'idd'; known fields: id",
     true},
    {"WrongValueType",
     {{"RolePrefabs/Role",
       R"({"children": [{}, {}, {"components": [{"type": "TestProbe", "speed": "fast"}]}]})"}},
     "RolePrefabs/Role",
     "RolePrefabs/Role.json: children[2].components[0] (TestProbe): field 'speed': expected a number, found "
     "a string",
     true},
    {"UnknownType",
     {{"T", R"({"components": [{"type": "Nope"}]})"}},
     "T",
     "T.json: components[0]: unknown component type 'Nope'"},
    {"MissingType",
     {{"T", R"({"components": [{"speed": 1}]})"}},
     "T",
     "components[0]: field 'type': expected a component type name, found nothing"},
    {"TransformAsComponent",
     {{"T", R"({"components": [{"type": "Transform"}]})"}},
     "T",
     "every object has its Transform"},
    {"EnumName",
     {{"T", R"({"components": [{"type": "TestProbe", "mood": "Sad"}]})"}},
     "T",
     "field 'mood': expected one of Calm, Angry (or its number), found 'Sad'"},
    {"EnumNumber",
     {{"T", R"({"components": [{"type": "TestProbe", "moods": [1, 7]}]})"}},
     "T",
     "field 'moods': element 1: expected one of Calm, Angry (or its number), found the number 7"},
    {"VectorLength",
     {{"T", R"({"components": [{"type": "TestProbe", "offset": [1, 2]}]})"}},
     "T",
     "field 'offset': expected [x, y, z], found an array of 2 values"},
    {"ListElement",
     {{"T", R"({"components": [{"type": "TestProbe", "weights": [1, "a"]}]})"}},
     "T",
     "field 'weights': element 1: expected a number, found a string"},
    {"WholeNumber",
     {{"T", R"({"components": [{"type": "TestProbe", "count": 2.5}]})"}},
     "T",
     "field 'count': expected a whole number, found the number 2.5"},
    {"FloatOverflow",
     {{"T", R"({"components": [{"type": "TestProbe", "speed": 1e300}]})"}},
     "T",
     "field 'speed': expected a number, found the number 1e+300"},
    {"EnabledNotBool",
     {{"T", R"({"components": [{"type": "TestProbe", "enabled": 1}]})"}},
     "T",
     "field 'enabled': expected true or false, found the number 1"},
    {"LayerRange",
     {{"T", R"({"children": [{"layer": 40}]})"}},
     "T",
     "T.json: children[0]: field 'layer': expected a layer from 0 to 31, found 40",
     true},
    {"UnknownObjectKey",
     {{"T", R"({"childs": []})"}},
     "T",
     "T.json: unknown field 'childs'; known fields: name, tag, layer, active, transform, components, "
     "children",
     true},
    {"TransformKey",
     {{"T", R"({"transform": {"rotaton": [0, 0, 0]}})"}},
     "T",
     "T.json: transform: unknown field 'rotaton'; known fields: position, rotation, scale",
     true},
    {"NotAnObject", {{"T", "[1]"}}, "T", "T.json: expected an object, found an array of 1 value", true},
    {"BrokenPath",
     {{"T", R"({"children": [{"name": "Model", "children": [{"name": "Body"}]}],
       "components": [{"type": "TestProbe", "target": "Model/Bdy"}]})"}},
     "T",
     "T.json: components[0] (TestProbe): field 'target': no object at path 'Model/Bdy'",
     true},
    {"ComponentMissingAtPath",
     {{"T", R"({"children": [{"name": "Model"}],
       "components": [{"type": "TestProbe", "partner": "Model"}]})"}},
     "T",
     "field 'partner': object 'Model' has no TestProbe"},
    {"PathNotAString",
     {{"T", R"({"components": [{"type": "TestProbe", "target": 3}]})"}},
     "T",
     "field 'target': expected a path (a string) or null, found the number 3"},
    {"ListReference",
     {{"T", R"({"components": [{"type": "TestProbe", "targets": [".", "Nowhere"]}]})"}},
     "T",
     "field 'targets': element 1: no object at path 'Nowhere'"},
    {"MissingNestedTemplate",
     {{"T", R"({"children": [{"template": "Fx/Nope"}]})"}},
     "T",
     "T.json: children[0]: template 'Fx/Nope': Fx/Nope.json: not found in "},
    {"BrokenNestedTemplate",
     {{"Fx/Bad", R"({"components": [{"type": "TestMarker", "idd": 1}]})"},
      {"T", R"({"children": [{"template": "Fx/Bad"}]})"}},
     "T",
     "T.json: children[0]: template 'Fx/Bad': Fx/Bad.json: components[0] (TestMarker): unknown field 'idd'; "
     "known "
     "fields: id",
     true},
    {"NestingCycle",
     {{"A", R"({"children": [{"template": "B"}]})"}, {"B", R"({"children": [{"template": "A"}]})"}},
     "A",
     "A.json: children[0]: template 'B': B.json: children[0]: template 'A': templates nest in a cycle: A -> "
     "B -> A",
     true},
    {"TemplateOfItself",
     {{"A", R"({"template": "A"})"}},
     "A",
     "A.json: template 'A': templates nest in a cycle: A -> A",
     true},
    {"InstanceKey",
     {{"Fx/Puff", "{}"}, {"T", R"({"children": [{"template": "Fx/Puff", "children": []}]})"}},
     "T",
     "children[0]: unknown field 'children'; known fields: template, name, tag, layer, active, transform, "
     "set"},
    {"SetOnMissingComponent",
     {{"Fx/Puff", "{}"}, {"T", R"({"children": [{"template": "Fx/Puff", "set": {"TestProbe": {}}}]})"}},
     "T",
     "T.json: children[0].set.TestProbe: the root of template 'Fx/Puff' has no TestProbe component",
     true},
    {"SetBadValue",
     {{"Fx/Puff", R"({"components": [{"type": "TestMarker"}]})"},
      {"T", R"({"children": [{"template": "Fx/Puff", "set": {"TestMarker": {"id": "x"}}}]})"}},
     "T",
     "T.json: children[0].set.TestMarker: field 'id': expected a whole number, found a string",
     true},
    {"TemplateField",
     {{"T", R"({"components": [{"type": "TestProbe", "spawn": "Fx/Gone"}]})"}},
     "T",
     "field 'spawn': template 'Fx/Gone': Fx/Gone.json: not found in "},
    {"MissingFile", {}, "Nowhere", "Nowhere.json: not found in "},
    {"OutsideAssets", {}, "../x", "'../x' is not a path inside the assets folder", true},
    {"TooDeep", {{"T", Nested(70)}}, "T", "objects nested deeper than 64 levels"},
    {"SceneCrossRootPath",
     {{"Scenes/Bad",
       R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "TestProbe", "target": "A/Missing"}]}]})"}},
     "Scenes/Bad",
     "Scenes/Bad.json: objects[1].components[0] (TestProbe): field 'target': no object at path 'A/Missing'",
     true},
    {"SceneEmptyPath",
     {{"Scenes/Bad", R"({"objects": [{"components": [{"type": "TestProbe", "target": ""}]}]})"}},
     "Scenes/Bad",
     "field 'target': no object at path ''"},
    {"SceneKey",
     {{"Scenes/Bad", R"({"objets": []})"}},
     "Scenes/Bad",
     "Scenes/Bad.json: unknown field 'objets'; known fields: objects",
     true},
    {"MissingScene", {}, "Scenes/Nope", "Scenes/Nope.json: not found in "},
};

// Makes one test per row, so a new case needs only a new row above. GoogleTest requires the
// generated names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Prefab, PrefabErrorTest, ::testing::ValuesIn(kBrokenCases),
                         testing_support::CaseName());

} // namespace
