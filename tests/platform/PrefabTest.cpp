// Templates and scenes as data: component registration, loading with validation, and building
// instances whose fields and references are all set before the first Awake.
#include "platform/scene/Prefab.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneAsset.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Writes small JSON templates and scenes into a temporary assets folder, loads them through the
// engine and checks either the objects built from them or the single error line logged. The Probe
// component is the main instrument: it has a field of each supported kind, copies what its
// references held when Awake ran, and appends its lifecycle calls to this shared list. The fixture
// registers the test components and empties the list before each test, so the order of hooks can
// be compared as a whole. Broken input is covered by a table of cases that run through one
// parameterized test. The last tests cover the registry on its own and the limits on object count
// and file size.
std::vector<std::string> g_hooks;

// The values count from 0, so JSON may give Calm as 0 and Angry as 1 in place of the names.
enum class Mood { Calm, Angry };

// Remembers what its fields held when Awake ran.
class Probe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::vector<Mood> moods;
    // The Ref fields are written in JSON as object paths. The loader turns a path into the object,
    // its Transform or its component, depending on the type the Ref points to.
    Ref<GameObject> target;
    Ref<Probe> partner;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> targets;
    // Holds a loaded template, not an object: the JSON gives a resource path such as Fx/Puff and
    // nothing is instantiated for it.
    std::shared_ptr<const Prefab> spawn;

    int pings = 0;
    void Ping() { ++pings; }

    bool awoken = false;
    // Copies taken inside Awake. Reading the references after the build would not show whether
    // they were already set when Awake ran.
    std::string targetAtAwake, partnerLabelAtAwake;
    // An empty reference is recorded as "none", which keeps it apart from a partner whose label is
    // still an empty string.
    void Awake() override {
        awoken = true;
        targetAtAwake = target ? target->name() : "none";
        partnerLabelAtAwake = partner ? partner->label : "none";
        g_hooks.push_back("Awake " + label);
    }
    void OnEnable() override { g_hooks.push_back("OnEnable " + label); }
    void Start() override { g_hooks.push_back("Start " + label); }
};

// Has a single field, so error messages that list the known fields stay short enough to compare in
// full.
class Marker : public Component {
public:
    int id = 0;
};

// Deliberately left out of RegisterTestComponents: it stands for a type the registry does not
// know, and for a second class trying to take a name already in use.
class Unregistered : public Component {};

// Runs again for each fixture object while the registry keeps its earlier entries, so registering
// the same class under the same name must be harmless. A field missing from this list would be
// refused as unknown in JSON, even though the class has it.
void RegisterTestComponents() {
    ComponentRegistry::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    ComponentRegistry::Register<Probe>("TestProbe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("size", &Probe::size)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mood", &Probe::mood)
        .Field("weights", &Probe::weights)
        .Field("moods", &Probe::moods)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("anchor", &Probe::anchor)
        .Field("targets", &Probe::targets)
        .Field("spawn", &Probe::spawn)
        .Method("Ping", &Probe::Ping);
    ComponentRegistry::Register<Marker>("TestMarker").Field("id", &Marker::id);
}

// An engine whose assets folder is a fresh temp folder the test writes into.
class AssetTest : public ::testing::Test {
protected:
    // The hook list is global and would otherwise carry over entries from the test before.
    AssetTest() {
        RegisterTestComponents();
        g_hooks.clear();
    }
    // Takes the resource path without its extension, the same form that LoadPrefab and the
    // "template" key use.
    void Write(const std::string& path, const std::string& json) const { assets.Write(path + ".json", json); }

    // The order of these members matters: the engine is built from the two folders, so they come
    // first, and as members are destroyed in reverse, the engine is gone before the folders and
    // the log capture are.
    testing_support::TempDir assets, data;
    LogCapture log;
    Engine engine{testing_support::TestOptions(assets, data)};
};

using PrefabTest = AssetTest;

// The path is relative to o and must exist, because the result of Find is used directly.
GameObject* Child(GameObject* o, const char* path) {
    return o->transform()->Find(path)->gameObject();
}

// One template with a value for each kind of field. Paths start at the template's root:
// "Model/Body" goes down two levels, both "." and an empty string mean the root itself, and null
// leaves the reference empty. The root and Body name each other as partner, so whichever wakes
// first needs a reference to a component further along in the build.
TEST_F(PrefabTest, FieldsOfEveryKindAndReferencesAreSetBeforeAwake) {
    Write("Fx/Puff", R"({"components": [{"type": "TestMarker", "id": 3}]})");
    Write("Units/Unit", R"({
      "name": "Unit", "tag": "Player", "layer": 8,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "components": [{"type": "TestProbe", "flag": true, "count": 7, "speed": 2.5, "label": "root",
                      "size": [1, 2], "offset": [4, 5, 6], "tint": [1, 0, 0, 0.5], "mood": "Angry",
                      "weights": [0.5, 1], "moods": ["Angry", 0], "target": "Model/Body", "partner": "Model/Body",
                      "anchor": ".", "targets": ["", "Model", null], "spawn": "Fx/Puff"}],
      "children": [{"name": "Model", "children": [
        {"name": "Body", "components": [{"type": "TestProbe", "label": "body", "partner": "", "enabled": false}]}]}]
    })");
    auto prefab = Resources::LoadPrefab("Units/Unit");
    ASSERT_TRUE(prefab) << (log.lines().empty() ? "" : log.lines()[0].text);
    GameObject* unit = Instantiate(*prefab);

    EXPECT_EQ(unit->name(), "Unit");
    EXPECT_EQ(unit->tag(), "Player");
    EXPECT_EQ(unit->layer(), 8);
    EXPECT_TRUE(Approximately(unit->transform()->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(unit->transform()->localRotation(), Euler(0, 90, 0)));
    EXPECT_TRUE(Approximately(unit->transform()->localScale(), {2, 2, 2}));

    GameObject* body = Child(unit, "Model/Body");
    Probe* root = unit->GetComponent<Probe>();
    Probe* bodyProbe = body->GetComponent<Probe>();
    ASSERT_TRUE(root && bodyProbe);
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->count, 7);
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_EQ(root->label, "root");
    EXPECT_EQ(root->size, Vector2(1, 2));
    EXPECT_EQ(root->offset, Vector3(4, 5, 6));
    EXPECT_EQ(root->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(root->mood, Mood::Angry);
    EXPECT_EQ(root->weights, (std::vector<float>{0.5f, 1}));
    // The JSON mixes a name and a number, "Angry" and 0, and both forms end up as enum values.
    EXPECT_EQ(root->moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
    EXPECT_EQ(root->target.get(), body);
    EXPECT_EQ(root->partner.get(), bodyProbe);
    EXPECT_EQ(root->anchor.get(), unit->transform());
    ASSERT_EQ(root->targets.size(), 3u);
    EXPECT_EQ(root->targets[0].get(), unit);
    EXPECT_EQ(root->targets[1].get(), Child(unit, "Model"));
    EXPECT_FALSE(root->targets[2]);
    ASSERT_TRUE(root->spawn);
    // Pointer equality: the field and a later load of the same path share one template object.
    EXPECT_EQ(root->spawn, Resources::LoadPrefab("Fx/Puff"));
    EXPECT_EQ(bodyProbe->partner.get(), root);
    EXPECT_FALSE(bodyProbe->enabled());

    // Whichever Awake runs first, the other component's fields are already there.
    EXPECT_EQ(root->targetAtAwake, "Body");
    EXPECT_EQ(root->partnerLabelAtAwake, "body");
    EXPECT_EQ(bodyProbe->partnerLabelAtAwake, "root");
    EXPECT_TRUE(bodyProbe->awoken);
    // The parent wakes before its child. Body's probe is disabled in the JSON, so it gets Awake
    // but no OnEnable, and no Start appears for either because the engine has not been stepped.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake root", "OnEnable root", "Awake body"}));
    EXPECT_TRUE(log.lines().empty());
}

// Instantiates Fx/Smoke twice inside one carrier, first untouched and then with overrides. Two
// scopes of paths meet here: "Puff", written inside Fx/Smoke, must resolve within each instance,
// while "Holder", written in the carrier's "set" block, must resolve from the carrier's root. If
// the scopes were mixed, both smokes could point at the same Puff, or Holder would not be found.
TEST_F(PrefabTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    Write("Fx/Smoke",
          R"({"name": "Smoke", "tag": "Fx", "transform": {"position": [0, 1, 0], "scale": [3, 3, 3]},
      "components": [{"type": "TestProbe", "count": 1, "label": "smoke", "target": "Puff"}],
      "children": [{"name": "Puff"}]})");
    Write("Units/Carrier", R"({"children": [
      {"template": "Fx/Smoke"},
      {"template": "Fx/Smoke", "name": "Trail", "tag": "Trail", "layer": 3, "active": false,
       "transform": {"position": [5, 0, 0]}, "set": {"TestProbe": {"count": 9, "partner": "Holder"}}},
      {"name": "Holder", "components": [{"type": "TestProbe", "label": "holder", "target": "Trail/Puff"}]}]})");
    auto prefab = Resources::LoadPrefab("Units/Carrier");
    ASSERT_TRUE(prefab) << (log.lines().empty() ? "" : log.lines()[0].text);
    GameObject* carrier = Instantiate(*prefab);
    ASSERT_EQ(carrier->transform()->childCount(), 3);
    // The carrier's JSON gives no name, so the last part of its resource path is used.
    EXPECT_EQ(carrier->name(), "Carrier");

    GameObject* smoke = Child(carrier, "Smoke");
    Probe* smokeProbe = smoke->GetComponent<Probe>();
    EXPECT_EQ(smoke->tag(), "Fx");
    EXPECT_TRUE(Approximately(smoke->transform()->localPosition(), {0, 1, 0}));
    EXPECT_EQ(smokeProbe->count, 1);
    EXPECT_EQ(smokeProbe->target.get(), Child(smoke, "Puff"));
    // The override on Trail must not leak into the sibling built from the same template.
    EXPECT_FALSE(smokeProbe->partner);

    GameObject* trail = Child(carrier, "Trail");
    Probe* trailProbe = trail->GetComponent<Probe>();
    EXPECT_EQ(trail->tag(), "Trail");
    EXPECT_EQ(trail->layer(), 3);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(Approximately(trail->transform()->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Approximately(trail->transform()->localScale(), {3, 3, 3})); // not overridden
    EXPECT_EQ(trailProbe->count, 9);
    // "set" replaces the fields it lists, count and partner, and leaves the label from the
    // template.
    EXPECT_EQ(trailProbe->label, "smoke");
    EXPECT_EQ(trailProbe->target.get(), Child(trail, "Puff"));
    EXPECT_EQ(trailProbe->partner.get(), Child(carrier, "Holder")->GetComponent<Probe>());
    // A path in the outer template may reach into a nested instance, and it uses the instance's
    // new name, Trail, not Smoke.
    EXPECT_EQ(Child(carrier, "Holder")->GetComponent<Probe>()->target.get(), Child(trail, "Puff"));

    // The hidden instance wakes when it is first shown, with its overrides already in place.
    EXPECT_TRUE(smokeProbe->awoken);
    EXPECT_FALSE(trailProbe->awoken);
    trail->SetActive(true);
    EXPECT_TRUE(trailProbe->awoken);
    EXPECT_EQ(trailProbe->partnerLabelAtAwake, "holder");
}

// The two overloads treat the template's own position differently. With an explicit pose, the
// given values are world coordinates and replace the stored (9, 9, 9), even though the parent is
// moved by 10 and turned by 90 degrees. With just a parent, (9, 9, 9) is kept as the local
// position.
TEST_F(PrefabTest, InstantiatePlacesTheRootInTheWorldUnderAParent) {
    Write("Box", R"({"transform": {"position": [9, 9, 9]}, "children": [{"name": "Lid"}]})");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
    auto prefab = Resources::LoadPrefab("Box");
    ASSERT_TRUE(prefab);

    GameObject* placed = Instantiate(*prefab, {1, 2, 3}, Euler(0, 45, 0), parent->transform());
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    EXPECT_TRUE(Approximately(placed->transform()->position(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(placed->transform()->rotation(), Euler(0, 45, 0)));

    GameObject* local = Instantiate(*prefab, parent->transform());
    EXPECT_TRUE(Approximately(local->transform()->localPosition(), {9, 9, 9}));
    EXPECT_EQ(local->transform()->childCount(), 1);
}

// The fault sits in the last child, after a nested template and a plain object that are both
// valid. The whole template has to be checked before anything is built, otherwise the first two
// children would be left in the scene or their Awake would have run.
TEST_F(PrefabTest, ABrokenTemplateLogsOnceAndCreatesNothing) {
    Write("Fx/Smoke", R"({"components": [{"type": "TestProbe"}]})");
    Write("Broken", R"({"children": [{"template": "Fx/Smoke"}, {"name": "A"},
      {"components": [{"type": "TestProbe", "target": "B"}]}]})");
    EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
    EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
    // Two failed loads of the same path give one line, so a template requested again and again
    // does not flood the log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "Broken.json: children[2].components[0] (TestProbe): field 'target': no object at path 'B'");
    EXPECT_TRUE(engine.activeScene().roots.empty());
    EXPECT_TRUE(g_hooks.empty());
    // The same path loaded twice is the same template.
    EXPECT_EQ(Resources::LoadPrefab("Fx/Smoke"), Resources::LoadPrefab("Fx/Smoke"));
}

struct BrokenCase {
    const char* name;
    // Written in order before the load. The list is empty for cases about a file that does not
    // exist.
    std::vector<std::pair<std::string, std::string>> files; // resource path, JSON text
    std::string load;                                       // a template path, or "Scenes/<scene>"
    std::string message;
    // Substring matching is needed where the line goes on with text that differs per run, such as
    // the temporary folder after "not found in ". Other rows use it to check just the telling
    // part.
    bool exact = false; // else a substring of the line
};

// AssetTest already derives from the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class PrefabErrorTest : public AssetTest, public ::testing::WithParamInterface<BrokenCase> {};

// Runs once per row of kBrokenCases. A failure deep in a nested template must still come out as
// one line, with the outer file and place first and the inner ones after it, and must leave the
// active scene without objects.
TEST_P(PrefabErrorTest, FailsWithOneLineNamingTheFileAndPlace) {
    for (const auto& [path, text] : GetParam().files)
        Write(path, text);
    const std::string& load = GetParam().load;
    // Scenes load by bare name, so the 7 characters of "Scenes/" are cut off: "Scenes/Bad" is
    // written as a file under that path but requested as "Bad".
    const bool loaded = load.starts_with("Scenes/") ? LoadSceneAsset(load.substr(7)) != nullptr
                                                    : Resources::LoadPrefab(load) != nullptr;
    EXPECT_FALSE(loaded);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    if (GetParam().exact)
        EXPECT_EQ(line, GetParam().message);
    else
        EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
    EXPECT_TRUE(engine.activeScene().roots.empty());
}

// Wraps an empty object in depth parents, giving depth + 1 objects on one branch. Nested(1) is
// {"children": [{}]}, and the 70 used below makes 71 levels, past the limit of 64.
std::string Nested(int depth) {
    std::string json = "{}";
    for (int i = 0; i < depth; ++i)
        json = R"({"children": [)" + json + "]}";
    return json;
}

// A few rows depend on exact numbers. In BrokenJson the third line is two spaces, the quoted key
// of 7 characters, a colon, a space, the 3 and a comma, which makes 13, so the second comma is at
// column 14. FloatOverflow uses 1e300, valid as a double but beyond the range of a float. In
// EnumNumber the 1 is accepted as Angry and the 7 is refused, so the message names element 1,
// counted from 0. NestingCycle starts at A, which is why the chain reads A, B, A. Rows marked
// exact break with any change of wording.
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

INSTANTIATE_TEST_SUITE_P(Prefab, PrefabErrorTest, ::testing::ValuesIn(kBrokenCases),
                         testing_support::CaseName());

using SceneAssetTest = AssetTest;

// In a scene the first part of a path names a root object, so Player can reach Canvas/Panel,
// listed before it, and Fog, listed after it. Fog is a template instance found by the name given
// in the scene, not by the template's own.
TEST_F(SceneAssetTest, RootsReferToEachOtherAndAllWakeBeforeAnyStart) {
    Write("Fx/Smoke", R"({"components": [{"type": "TestProbe", "label": "smoke"}]})");
    Write("Scenes/Main", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "TestProbe", "label": "panel"}]}]},
      {"name": "Player", "components": [{"type": "TestProbe", "label": "player", "partner": "Canvas/Panel",
                                         "targets": ["Canvas", "Fog"]}]},
      {"template": "Fx/Smoke", "name": "Fog"}]})");
    SceneManager::LoadScene("Main");
    // The scene is in place after this one step, and Start has run in it as well.
    engine.Step(1.0f / 60);

    const auto& roots = engine.activeScene().roots;
    ASSERT_EQ(roots.size(), 3u) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(engine.activeScene().name, "Main");
    GameObject* canvas = roots[0].get();
    Probe* player = roots[1]->GetComponent<Probe>();
    EXPECT_EQ(player->partner.get(), Child(canvas, "Panel")->GetComponent<Probe>());
    EXPECT_EQ(player->partnerLabelAtAwake, "panel");
    ASSERT_EQ(player->targets.size(), 2u);
    EXPECT_EQ(player->targets[0].get(), canvas);
    EXPECT_EQ(player->targets[1].get(), roots[2].get());
    // Awake and OnEnable run as a pair per object, in the order of the file, and the first Start
    // comes after the last of those pairs. Code in Start can therefore rely on the other roots
    // being awake.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake panel", "OnEnable panel", "Awake player",
                                                 "OnEnable player", "Awake smoke", "OnEnable smoke",
                                                 "Start panel", "Start player", "Start smoke"}));
}

// Keeper stands for the running scene. The new scene has to load completely before the old one is
// dropped, so a faulty file costs an error line and not the current objects.
TEST_F(SceneAssetTest, ABrokenSceneKeepsTheCurrentOne) {
    Write("Scenes/Bad", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    GameObject::Create("Keeper");
    SceneManager::LoadScene("Bad");
    engine.Step(1.0f / 60);
    ASSERT_EQ(engine.activeScene().roots.size(), 1u);
    EXPECT_EQ(engine.activeScene().roots[0]->name(), "Keeper");
    EXPECT_TRUE(
        log.ContainsSubstring("Scenes/Bad.json: objects[0].components[0]: unknown component type 'Nope'"));
}

class ComponentRegistryTest : public AssetTest {};

// Covers the use of components by text name, where a wrong name is reported through the return
// value: a null pointer from AddComponent and false from CallMethod.
TEST_F(ComponentRegistryTest, NamedOperationsAndComponentsByName) {
    GameObject* o = GameObject::Create("o");
    auto* probe = static_cast<Probe*>(ComponentRegistry::AddComponent(*o, "TestProbe"));
    ASSERT_EQ(o->GetComponent<Probe>(), probe);
    EXPECT_TRUE(probe->awoken); // attached outside a build: wakes at once
    EXPECT_EQ(ComponentRegistry::AddComponent(*o, "Nope"), nullptr);
    // Transform is refused although it is a real component, because an object already has its own
    // from the start.
    EXPECT_EQ(ComponentRegistry::AddComponent(*o, "Transform"), nullptr);

    EXPECT_TRUE(ComponentRegistry::CallMethod(*probe, "Ping"));
    EXPECT_EQ(probe->pings, 1);
    // Two different misses: here the type is registered but the method name is not, and in the
    // next check the type itself is unknown, so even a method name valid elsewhere fails.
    EXPECT_FALSE(ComponentRegistry::CallMethod(*probe, "Pong"));
    EXPECT_FALSE(ComponentRegistry::CallMethod(*o->AddComponent<Unregistered>(), "Ping"));
}

// Repeating a registration must keep the existing entry, since pointers to it may be held, and
// must not list its fields twice.
TEST_F(ComponentRegistryTest, RegisteringAgainChangesNothingAndNamesAreOneType) {
    const ComponentType* type = ComponentRegistry::Find("TestMarker");
    ASSERT_TRUE(type);
    RegisterTestComponents();
    EXPECT_EQ(ComponentRegistry::Find("TestMarker"), type);
    EXPECT_EQ(type->KnownFields(), "id");
    // The name already belongs to Marker. Letting a second class take it would make the "type"
    // text in JSON ambiguous.
    EXPECT_THROW(ComponentRegistry::Register<Unregistered>("TestMarker"), std::logic_error);
    // "enabled" is read for any component as its own on/off switch, so a field of that name would
    // clash with it. The class and name match the first registration here, which leaves the field
    // as the cause of the exception.
    EXPECT_THROW(ComponentRegistry::Register<Marker>("TestMarker").Field("enabled", &Marker::id),
                 std::logic_error);
}

} // namespace

namespace {

// Object count and file size are limited separately, because a small file can describe a huge
// layout: an empty object takes two characters and a comma, and one template reference stands for
// a whole subtree.
TEST_F(PrefabTest, LayoutsTooLargeAreRefusedBeforeTheyAreBuilt) {
    // Many objects in few bytes, directly and through a template instanced again and again.
    std::string children;
    // One child more than the limit, even before the root is counted. The comma goes in front of
    // each element but the first, as JSON allows none at the end.
    for (int i = 0; i < 50001; ++i)
        children += std::string(i ? "," : "") + "{}";
    Write("Level/Crowded", R"({"children": [)" + children + "]}");
    // This variant returns the error text beside the template, so the message can be checked
    // without going through the log.
    PrefabLoad load = LoadPrefabOrError("Level/Crowded");
    EXPECT_FALSE(load.prefab);
    EXPECT_NE(load.error.find("more than 50000 objects"), std::string::npos) << load.error;

    // Nine children and the root make ten objects per instance.
    Write("Units/Ten", R"({"children": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})");
    std::string instances;
    // 5001 instances of ten objects are 50010, over the limit, although the file itself lists just
    // 5001 children. The count therefore has to include what nested templates expand to.
    for (int i = 0; i < 5001; ++i)
        instances += std::string(i ? "," : "") + R"({"template": "Units/Ten"})";
    Write("Level/Instanced", R"({"children": [)" + instances + "]}");
    load = LoadPrefabOrError("Level/Instanced");
    EXPECT_FALSE(load.prefab);
    EXPECT_NE(load.error.find("more than 50000 objects"), std::string::npos) << load.error;

    // A file past the size limit is not even read.
    assets.Write("Level/Huge.json", R"({"name": "Huge", "tag": ")" + std::string(17 << 20, 'x') + R"("})");
    // The tag alone is 17 << 20 = 17825792 characters, above the limit of 16777216 bytes. The JSON
    // is well formed, so size is the one reason to refuse it.
    load = LoadPrefabOrError("Level/Huge");
    EXPECT_FALSE(load.prefab);
    EXPECT_TRUE(log.ContainsSubstring("bytes, more than the 16777216 a resource may; not read"));
}

} // namespace
