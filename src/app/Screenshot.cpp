/*
 * Plays the game to a chosen moment, draws that one frame offscreen and writes it as a PNG.
 * RunScreenshot reads the optional scenario and settles the data folder, then Shoot does the rest:
 * engine and preferences, graphics context, play by script or by Autoplay, extra held frames, and
 * the two drawing passes. The scene is drawn first and the interface with the ad overlay second,
 * into the same target, whose pixels go to WritePng. The status is 2 for an unreadable scenario
 * and 1 when the context, configuration, target or file fails.
 */
#include "app/Screenshot.h"

#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "app/Scenario.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/InterfaceAdOverlay.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdk/AdNetwork.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace platform;

namespace {

constexpr double kDefaultSeconds = 1.5; // the crowd is running toward the first doors

// Returns nothing once the reason has been printed, so the caller only has to choose the exit
// status.
std::optional<Scenario> ReadScenario(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "throng: scenario '" << file.string() << "' cannot be opened\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto scenario = Scenario::Parse(text.str(), file.string(), file.parent_path(), error);
    if (!scenario) std::cerr << "throng: " << error << "\n";
    return scenario;
}

// The scenario's script (start control, touches, taps) up to `until` on its clock, as the scenario
// runner plays it; dumps are for that runner and are skipped here.
void PlayScenario(Engine& engine, const Scenario& scenario, double until) {
    SceneManager::LoadScene(scenario.startScene);
    size_t next = 0;
    std::optional<Vector2> tapRelease;
    // Only the clock ends this loop. The scenario's endOnResult is not consulted, so play goes on
    // past a result until the moment asked for.
    while (Time::time() < until) {
        InputState& input = Input::state();
        input.touches.clear();
        // Holds the point of a tap pressed in the frame before; the reset below makes the release
        // last one frame.
        if (tapRelease) input.touches.push_back({0, *tapRelease, {0, 0}, TouchPhase::Ended});
        tapRelease.reset();
        // Steps are taken in list order up to the first that is not due. A dump matches no branch
        // but still moves `next` on, so it cannot hold up the steps behind it.
        for (; next < scenario.steps.size() && scenario.steps[next].at <= Time::time(); ++next) {
            const ScenarioStep& step = scenario.steps[next];
            if (step.kind == ScenarioStep::Kind::Start) {
                if (GameManager* manager = GameManager::instance()) manager->GameStart();
            } else if (step.kind == ScenarioStep::Kind::Touch) {
                input.touches = {{0, {step.x, step.y}, {0, 0}, step.Phase()}};
            } else if (step.kind == ScenarioStep::Kind::Tap) {
                input.touches = {{0, {step.x, step.y}, {0, 0}, TouchPhase::Began}};
                tapRelease = Vector2(step.x, step.y);
            }
        }
        engine.Step(scenario.frameDt);
    }
}

int Shoot(const CommandLine& options, const std::optional<Scenario>& scenario) {
    EngineOptions engineOptions = options.ForEngine();
    // The command line's seed comes before the scenario's. With neither, the engine keeps what
    // ForEngine gave.
    if (!options.seed && scenario) engineOptions.seed = scenario->seed;
    if (scenario) engineOptions.frameTime = scenario->frameDt;
    Engine engine(engineOptions);
    if (scenario && !scenario->assets.empty()) engine.app().AddAssetOverlay(scenario->assets);
    if (scenario && !scenario->gameData.empty())
        engine.app().OverrideResource("game_data", scenario->gameData);
    RegisterGameComponents();
    if (scenario)
        for (const auto& [key, value] : scenario->prefs) {
            if (const int* number = std::get_if<int>(&value))
                PlayerPrefs::SetInt(key, *number);
            else
                PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
    // The window opened below is only 64 by 64, so the picture's size is put into the input state
    // here, before a scene is loaded.
    Input::state().screenWidth = options.width;
    Input::state().screenHeight = options.height;

    // The context first: a machine that cannot render should not play a level to find out.
    std::string error;
    // The window is there for its graphics context. It is declared ahead of the renderers and the
    // target, so it is destroyed after them, while their graphics objects still have a context to
    // be freed in.
    auto window = GlWindow::Open({"Throng screenshot", 64, 64, false, false}, error);
    std::unique_ptr<SceneRenderer> renderer =
        window ? SceneRenderer::Create(engineOptions.assetsDir, error) : nullptr;
    // Each stage is created only if the one before it succeeded. One null check on the last
    // therefore covers all three, and `error` holds the text of the stage that failed.
    std::unique_ptr<InterfaceRenderer> interfacePass = renderer ? InterfaceRenderer::Create(error) : nullptr;
    if (!interfacePass) {
        Log::Error("screenshot: " + error);
        return 1;
    }
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        Log::Error("screenshot: cannot start without a good game_data configuration (see the error above)");
        return 1;
    }
    if (scenario) {
        // A negative `at` means that no moment was given; the picture is then taken at the
        // scenario's end.
        PlayScenario(engine, *scenario, options.at >= 0 ? options.at : scenario->endAt);
    } else {
        SceneManager::LoadScene("Prepare");
        // One frame is stepped after asking for the scene, before Autoplay is set to work on it.
        engine.Step(engineOptions.frameTime);
        Autoplay player(engine);
        // Plays through the levels before the one pictured: with levels at 3, two are played in
        // full and the picture comes from the third. A value of 1 or less plays none.
        for (int level = 1; level < options.levels; ++level)
            player.PlayLevel();
        player.PlayToResult(options.at >= 0 ? options.at : kDefaultSeconds);
    }
    // Counted in frames: a result screen may stop the game clock while its own animations run.
    for (double held = 0; held < options.hold; held += engineOptions.frameTime)
        engine.Step(engineOptions.frameTime);

    // The renderers are told only the size, never the target, so it has to exist before they draw
    // and live until its pixels are read.
    OffscreenTarget target(options.width, options.height);
    if (!target.complete()) {
        Log::Error("screenshot: no offscreen target of " + std::to_string(options.width) + "x" +
                   std::to_string(options.height) + " pixels");
        return 1;
    }
    renderer->RenderFrame(options.width, options.height);
    std::vector<DrawItem> items = BuildInterfaceDrawList();
    // Appended after the interface's own items, so the overlay comes last in the list.
    AppendAdOverlay(AdNetwork::Current().Overlay(), options.width, options.height, items);
    interfacePass->Render(items, options.width, options.height);
    if (!WritePng(options.screenshot, options.width, options.height, target.ReadPixels(), error)) {
        Log::Error("screenshot: " + error);
        return 1;
    }
    Log::Info("screenshot: " + options.screenshot.string() + " at " + std::to_string(Time::time()) + " s, " +
              std::to_string(renderer->drawCalls() + interfacePass->drawCalls()) + " draw calls, " +
              std::to_string(renderer->drawList().instanceCount()) + " instances");
    return 0;
}

} // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel: 64 by 32 needs 8192. The cast comes first so that the product is worked
    // out in size_t and a large picture does not overflow int.
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "picture of the wrong size for '" + file.string() + "'";
        return false;
    }
    // The last argument is the length of a row in bytes, 2560 for a width of 640, so rows must be
    // packed without padding. The first row becomes the top of the picture. The call returns 0 on
    // failure.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

int RunScreenshot(const CommandLine& options) {
    // Offscreen unless the caller chose a video driver: a screenshot needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::optional<Scenario> scenario;
    if (!options.scenario.empty()) {
        scenario = ReadScenario(options.scenario);
        // A scenario that was asked for but cannot be read ends the run; it does not fall back to
        // Autoplay.
        if (!scenario) return 2;
    }
    CommandLine runOptions = options;
    std::filesystem::path temporary;
    if (runOptions.dataDir.empty()) {
        temporary = std::filesystem::temp_directory_path() /
                    ("throng-screenshot-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        runOptions.dataDir = temporary;
    }
    // Shoot's engine and renderers are destroyed by the time it returns, so the temporary folder
    // can go afterwards.
    const int status = Shoot(runOptions, scenario);
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return status;
}
