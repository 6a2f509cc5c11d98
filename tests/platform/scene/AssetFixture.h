// Test components with a field of every kind, registered for templates and scenes, and an engine
// whose assets folder is a fresh temp folder the test writes its templates and scenes into.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace scene_test {

// Every Awake, OnEnable and Start of a Probe, as "<hook> <label>".
inline std::vector<std::string> g_hooks;

enum class Mood { Calm, Angry };

// Remembers what its fields held when Awake ran.
class Probe : public platform::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    platform::Vector2 size{0, 0};
    platform::Vector3 offset{0, 0, 0};
    platform::Color tint;
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::vector<Mood> moods;
    platform::Ref<platform::GameObject> target;
    platform::Ref<Probe> partner;
    platform::Ref<platform::Transform> anchor;
    std::vector<platform::Ref<platform::GameObject>> targets;
    std::shared_ptr<const platform::Prefab> spawn;

    int pings = 0;
    void Ping() { ++pings; }

    bool awoken = false;
    std::string targetAtAwake, partnerLabelAtAwake;
    void Awake() override {
        awoken = true;
        targetAtAwake = target ? target->name() : "none";
        partnerLabelAtAwake = partner ? partner->label : "none";
        g_hooks.push_back("Awake " + label);
    }
    void OnEnable() override { g_hooks.push_back("OnEnable " + label); }
    void Start() override { g_hooks.push_back("Start " + label); }
};

class Marker : public platform::Component {
public:
    int id = 0;
};

class Unregistered : public platform::Component {};

inline void RegisterTestComponents() {
    platform::ComponentRegistry::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    platform::ComponentRegistry::Register<Probe>("TestProbe")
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
    platform::ComponentRegistry::Register<Marker>("TestMarker").Field("id", &Marker::id);
}

// An engine whose assets folder is a fresh temp folder the test writes into.
class AssetTest : public ::testing::Test {
protected:
    AssetTest() {
        RegisterTestComponents();
        g_hooks.clear();
    }
    void Write(const std::string& path, const std::string& json) const { assets.Write(path + ".json", json); }

    testing_support::TempDir assets, data;
    platform::LogCapture log;
    platform::Engine engine{testing_support::TestOptions(assets, data)};
};

// The object at `path` below `o`.
inline platform::GameObject* Child(platform::GameObject* o, const char* path) {
    return o->transform()->Find(path)->gameObject();
}

} // namespace scene_test
