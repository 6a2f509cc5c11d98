// Every loader of outside text answers a number it cannot hold, or a value of the wrong type, with
// an error that names the file, never an abort.
#include "app/scenario/Scenario.h"
#include "data/ConfigSchema.h"
#include "data/TransformDictionary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSynth.h"
#include "platform/object/Application.h"
#include "platform/scene/Prefab.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/util/Log.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace platform;

namespace {

struct Loader {
    const char* name;
    const char* file;  // as the error must name it
    const char* takes; // the one value of kBadValues this field may hold, if any
    // The text around the value, with "@" where the value goes.
    const char* shape;
    // The error; empty when the text was accepted.
    std::function<std::string(const std::string& text)> load;
};

std::string Filled(std::string shape, const std::string& value) {
    return shape.replace(shape.find('@'), 1, value);
}

const Loader kLoaders[] = {
    {"sdk_settings", "Settings/sdk.json", "", R"({"ads": {"loadLatency": @}})",
     [](const std::string& text) {
         std::string error;
         SdkSettings::Parse(text, "Settings/sdk.json", error);
         return error;
     }},
    {"service_settings", "Settings/services.json", "\"12\"", R"({"ads": {"appId": @}})",
     [](const std::string& text) {
         std::string error;
         ServiceSettings::Parse(text, "Settings/services.json", error);
         return error;
     }},
    {"audio_recipe", "Audio/tap.json", "", R"({"duration": 0.1, "layers": [{"notes": [[0, 0.1, @]]}]})",
     [](const std::string& text) {
         std::string error;
         SynthesiseClip(text, "Audio/tap.json", error);
         return error;
     }},
    {"scenario", "run.json", "", R"({"frame_dt": @, "end": {"at": 1}})",
     [](const std::string& text) {
         std::string error;
         Scenario::Parse(text, "run.json", ".", error);
         return error;
     }},
    {"scenario_end", "run.json", "", R"({"end": {"at": @}})",
     [](const std::string& text) {
         std::string error;
         Scenario::Parse(text, "run.json", ".", error);
         return error;
     }},
    {"animator_controller", "Role.controller.json", "1e300",
     R"({"defaultState": "A", "states": [{"name": "A", "clip": "a", "length": @}]})",
     [](const std::string& text) { return ParseAnimatorController(text, "Role.controller.json").error; }},
    {"game_data", "game_data", "", R"({"userConfig": {"startRecordLevel": @}})",
     [](const std::string& text) { return ParseGameData(text).error; }},
    {"data_center", "data_center", "", R"({"Money": @})",
     [](const std::string& text) { return TransformDictionary::Parse(text).error; }},
    {"layout", "Level/Level01.json", "", R"({"name": "Level", "transform": {"position": [@, 0, 0]}})",
     [](const std::string& text) { return ParsePrefab(text, "Level/Level01.json").error; }},
};

// Beyond a double; beyond a float or an int (fine for a double without a range); not a number.
const char* kBadValues[] = {"1e400", "-1e400", "1e300", "\"12\"", "null", "[]", "{}", "true"};

struct Case {
    const Loader* loader;
    const char* value;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Loader& loader : kLoaders)
        for (const char* value : kBadValues)
            if (std::string_view(value) != loader.takes) cases.push_back({&loader, value});
    return cases;
}

class BadNumbersTest : public ::testing::TestWithParam<Case> {
protected:
    BadNumbersTest() : app(THRONG_ASSETS_DIR, dataDir.path()) { Log::SetConsoleEnabled(false); }
    testing_support::TempDir dataDir;
    LogCapture log;
    Application app;
};

} // namespace

TEST_P(BadNumbersTest, IsRefusedWithTheFileNamed) {
    const Case& c = GetParam();
    const std::string error = c.loader->load(Filled(c.loader->shape, c.value));
    ASSERT_FALSE(error.empty()) << c.loader->name << " accepted " << c.value;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(c.loader->file), std::string::npos) << "names no file: " << error;
}

INSTANTIATE_TEST_SUITE_P(Loaders, BadNumbersTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.loader->name) + "_" + std::to_string(param.index);
                         });
