/*
 * Plays the game without a visible window to a chosen moment and saves that frame as a PNG.
 * RunScreenshot reads the scenario, if one is given, and sets up the store; Shoot then opens a GL
 * context, plays by script or by autoplay, holds for the extra time asked, and draws the scene,
 * the interface and the advertisement overlay into an offscreen target. WritePng checks and writes
 * the pixels read back. Failures print a line and come back as the exit code.
 */
#include "app/window/Screenshot.h"

#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "app/LevelStart.h"
#include "app/scenario/ScenarioPlay.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/InterfaceAdOverlay.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/util/Log.h"

#include <cstdlib>
#include <iostream>
#include <optional>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace platform;

namespace {

constexpr double kDefaultSeconds = 1.5; // the crowd is running toward the first doors

int Shoot(const CommandLine& options, const std::optional<Scenario>& scenario) {
    const EngineOptions engineOptions =
        scenario ? ScenarioEngineOptions(options, *scenario) : options.ForEngine();
    Engine engine(engineOptions);
    if (scenario)
        SetUpScenario(engine, *scenario);
    else
        RegisterGameComponents();
    // The game sees the picture's size as its screen, not that of the 64x64 window, which is there
    // to supply a GL context.
    Input::state().screenWidth = options.width;
    Input::state().screenHeight = options.height;

    // The context first: a machine that cannot render should not play a level to find out.
    std::string error;
    auto window = GlWindow::Open({"Throng screenshot", 64, 64, false, false}, error);
    // Each step runs only if the one before it succeeded, so a null interfacePass stands for a
    // failure of any of the three.
    std::unique_ptr<SceneRenderer> renderer =
        window ? SceneRenderer::Create(engineOptions.assetsDir, error) : nullptr;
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
        // Dumps are for the scenario runner; a picture has no use for them.
        PlayScript(engine, *scenario, options.at >= 0 ? options.at : scenario->endAt, {});
    } else {
        LevelStart::Apply(options);
        SceneManager::LoadScene("Prepare");
        engine.Step(engineOptions.frameTime);
        Autoplay player(engine);
        // Levels before the last are played through: with levels at 3 the loop plays two, and the
        // picture comes from the third.
        for (int level = 1; level < options.levels.value_or(1); ++level)
            player.PlayLevel();
        player.PlayToResult(options.at >= 0 ? options.at : kDefaultSeconds);
    }
    // Counted in frames: a result screen may stop the game clock while its own animations run.
    for (double held = 0; held < options.hold; held += engineOptions.frameTime)
        engine.Step(engineOptions.frameTime);

    OffscreenTarget target(options.width, options.height);
    if (!target.complete()) {
        Log::Error("screenshot: no offscreen target of " + std::to_string(options.width) + "x" +
                   std::to_string(options.height) + " pixels");
        return 1;
    }
    // The scene goes first, since the interface is drawn over it.
    renderer->RenderFrame(options.width, options.height);
    InterfaceDrawList list;
    // The overlay's entries borrow text from adNote, and items refers to what list built, so both
    // must live until Render returns.
    std::vector<DrawItem>& items = list.Build();
    std::string adNote;
    AppendAdOverlay(AdNetwork::Current().Overlay(), options.width, options.height, items, adNote);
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
    // The PNG writer reads width x height x 4 bytes without knowing the buffer's size, so a
    // mismatch is refused first; 1080 by 1920 needs 8294400. The cast makes the whole product
    // size_t, so it cannot overflow an int.
    if (rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "picture of the wrong size for '" + file.string() + "'";
        return false;
    }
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
        std::string error;
        scenario = LoadScenario(options.scenario, error);
        // A recording loads without error, so it needs its own message before the shared exit
        // below.
        if (scenario && !scenario->recorded.empty())
            error = options.scenario.string() +
                    ": a recording; screenshots play scripted scenarios (a recording "
                    "replays with --replay or --headless --scenario)";
        if (!scenario || !scenario->recorded.empty()) {
            std::cerr << "throng: " << error << "\n";
            return 2;
        }
    }
    // ScratchDataDir works on a copy because the caller's options are const; scratch stays in
    // scope until Shoot returns, so the store lasts for the whole run.
    CommandLine runOptions = options;
    const ScratchDataDir scratch(runOptions, "throng-screenshot-");
    return Shoot(runOptions, scenario);
}
