#include "app/window/WindowRunner.h"

#include "app/GameComponents.h"
#include "app/LevelStart.h"
#include "app/record/Recorder.h"
#include "app/record/RecordingFile.h"
#include "app/record/Replay.h"
#include "app/record/ReplayControls.h"
#include "app/scenario/ScenarioPlay.h"
#include "app/window/WindowInput.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerAudioOutput.h"
#include "platform/device/Browser.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Input.h"
#include "platform/frame/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/InterfaceAdOverlay.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/util/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

using namespace platform;

namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60;

// The first rumble device, plugged into the game's haptics; closed with the window.
class Rumble {
public:
    Rumble() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (!haptic_) return;
        SDL_Haptic* haptic = haptic_;
        HapticsDevice::Current().SetBackend([haptic](HapticPattern pattern) {
            if (pattern == HapticPattern::Success)
                SDL_HapticRumblePlay(haptic, 0.8f, 250);
            else
                SDL_HapticRumblePlay(haptic, 0.5f, 60);
        });
    }
    ~Rumble() {
        if (haptic_) {
            HapticsDevice::Current().SetBackend(nullptr);
            SDL_HapticClose(haptic_);
        }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

private:
    SDL_Haptic* haptic_ = nullptr;
};

} // namespace

int RunWindow(const CommandLine& options) {
    // A replay plays its recording from a fresh store with the recorded settings, as headless.
    std::string error;
    std::optional<Scenario> recording;
    if (!options.replay.empty()) {
        if (!options.record.empty())
            error = "a recording replays as it is and is not recorded again (leave out --record)";
        else
            recording = LoadRecording(options.replay, error);
        if (!recording) {
            Log::Error("window: --replay: " + error);
            return 2;
        }
    }
    CommandLine runOptions = options;
    std::optional<ScratchDataDir> scratch;
    if (recording) scratch.emplace(runOptions, "throng-replay-");
    const EngineOptions engineOptions =
        recording ? ScenarioEngineOptions(runOptions, *recording) : runOptions.ForEngine();
    Engine engine(engineOptions);
    std::optional<Replay> replay;
    if (recording) {
        SetUpScenario(engine, *recording);
        replay.emplace(engine, *recording);
    } else {
        RegisterGameComponents();
    }
    std::optional<Recorder> recorder;
    if (!options.record.empty() && !recorder.emplace(engine, options.record, Scenario{}, true, error).ok()) {
        Log::Error("window: --record: " + error);
        return 2;
    }

    auto window = GlWindow::Open({}, error);
    std::unique_ptr<SceneRenderer> renderer =
        window ? SceneRenderer::Create(engineOptions.assetsDir, error) : nullptr;
    std::unique_ptr<InterfaceRenderer> interfacePass = renderer ? InterfaceRenderer::Create(error) : nullptr;
    if (!interfacePass) {
        Log::Error("window: " + error);
        return 1;
    }
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        Log::Error("cannot start without a good game_data configuration (see the error above)");
        return 1;
    }
    LevelStart::Apply(options);
    Rumble rumble;
    // Sound through the mixer (silent, with one error line, when no device opens); the policy pages
    // in the system browser.
    if (auto mixer = MixerAudioOutput::Open()) AudioDevice::Current().UseOutput(std::move(mixer));
    Browser::Current().UseSystemBrowser();
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    // A person closes the advertisements here: the network waits for the overlay's taps.
    AdNetwork& ads = AdNetwork::Current();
    if (!replay) ads.SetInteractive(true);
    WindowInput input;
    input.SetPressFilter([&](Vector2 at) {
        const bool taken = ForwardAdPress(ads, at, height);
        if (taken && recorder) recorder->AdPress(at, height);
        return taken;
    });
    std::vector<DrawItem> interfaceItems;
    const auto draw = [&](int drawWidth, int drawHeight) {
        renderer->RenderFrame(drawWidth, drawHeight);
        interfaceItems = BuildInterfaceDrawList();
        AppendAdOverlay(ads.Overlay(), drawWidth, drawHeight, interfaceItems);
        interfacePass->Render(interfaceItems, drawWidth, drawHeight);
    };
    // A replay draws at the recorded screen's size, which the window need not have, then fits it in.
    std::unique_ptr<OffscreenTarget> replayPicture;
    const auto render = [&] {
        if (!replay) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return draw(width, height);
        }
        const InputState& screen = Input::state();
        if (!replayPicture || replayPicture->width() != screen.screenWidth ||
            replayPicture->height() != screen.screenHeight)
            replayPicture = std::make_unique<OffscreenTarget>(screen.screenWidth, screen.screenHeight);
        replayPicture->Bind();
        draw(screen.screenWidth, screen.screenHeight);
        const PictureRect fit = FitPicture(screen.screenWidth, screen.screenHeight, width, height);
        replayPicture->BlitToWindow(fit.x, fit.y, fit.width, fit.height);
    };
    engine.SetRenderer(render);

    if (replay)
        replay->Begin();
    else
        SceneManager::LoadScene("Prepare");
    ReplayControls replayControls;
    bool partingShown = false;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previousStart = 0;
    for (bool running = true; running;) {
        // The game runs on real time, as on a phone: a slow frame moves it on by as long as it took
        // (the engine caps a frame at a third of a second) instead of slowing the game down.
        const Uint64 start = SDL_GetPerformanceCounter();
        const float elapsed = previousStart ? static_cast<float>((start - previousStart) / ticksPerSecond)
                                            : engineOptions.frameTime;
        previousStart = start;
        InputState& state = Input::state();
        window->DrawableSize(width, height);
        int windowWidth = 1, windowHeight = 1;
        SDL_GetWindowSize(window->window(), &windowWidth, &windowHeight);
        if (!replay) {
            state.screenWidth = width;
            state.screenHeight = height;
            input.BeginFrame(state);
        }
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) running = false;
            // A replay takes nothing from the person watching it but its own keys.
            if (replay) {
                replayControls.Handle(event);
                continue;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.BroadcastApplicationFocus(true);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine.BroadcastApplicationFocus(false);
            if (event.type == SDL_APP_DIDENTERFOREGROUND) engine.BroadcastApplicationFocus(true);
            if (event.type == SDL_APP_WILLENTERBACKGROUND) engine.BroadcastApplicationFocus(false);
            input.Handle(event, state,
                         static_cast<float>(width) / static_cast<float>(std::max(1, windowWidth)),
                         static_cast<float>(height) / static_cast<float>(std::max(1, windowHeight)), height);
        }
        if (!replay) {
            engine.Step(elapsed);
        } else {
            if (replayControls.Advance(elapsed, *replay) == 0) render();
            SDL_SetWindowTitle(window->window(), replayControls.Title(*replay).c_str());
            if (!replay->parting().empty() && !partingShown) Log::Error("replay: " + replay->parting());
            partingShown = !replay->parting().empty();
        }
        window->Present();
        // Vsync paces the loop; without it (some drivers ignore the request) wait out the frame.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 / ticksPerSecond;
        if (spent < kFrameMilliseconds) SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
    }
    engine.SetRenderer(nullptr);
    return 0;
}
