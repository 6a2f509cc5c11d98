/*
 * Runs the game in an SDL window, either live or as the replay of a recording. Start builds a
 * Parts object step by step and gives back a session only when the engine, renderers and
 * configuration are all in place. Each Frame call polls events, feeds input, steps the engine or
 * the replay, and presents; a live frame is drawn inside the step, through the renderer callback
 * that Start installs. The callbacks point into Parts, so it stays at one heap address for the
 * session's life.
 */
#include "app/window/WindowSession.h"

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

// The first rumble device, plugged into the game's haptics; closed with the window.
class Rumble {
public:
    // A failed step leaves haptic_ null and sets no backend, so the game runs on without rumble.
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
    // The backend holds a raw copy of the device pointer, so it is removed before the device
    // closes.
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

// Declared in the order they start; they stop the other way round.
struct WindowSession::Parts {
    CommandLine runOptions;
    std::optional<ScratchDataDir> scratch;
    std::optional<Scenario> recording;
    EngineOptions engineOptions;
    std::optional<Engine> engine;
    std::optional<Replay> replay;
    std::optional<Recorder> recorder;
    // The window outlives both renderers below, whose GL objects need its context while they are
    // destroyed.
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<InterfaceRenderer> interfacePass;
    std::optional<Rumble> rumble;
    WindowInput input;
    InterfaceDrawList interfaceList;
    std::string adNote; // the overlay's countdown, which its items borrow
    // A replay draws at the recorded screen's size, which the window need not have, then fits it in.
    std::unique_ptr<OffscreenTarget> replayPicture;
    ReplayControls replayControls;
    bool partingShown = false;
    // The drawable's size in pixels, refreshed at the start of each frame; it can exceed the
    // window's size in points.
    int width = 0, height = 0;

    void Draw(int drawWidth, int drawHeight);
    void Render();
    bool Frame(float elapsed, const std::function<void()>& beforeStep);
};

// Draws into whichever framebuffer the caller has bound, so Render binds one first.
void WindowSession::Parts::Draw(int drawWidth, int drawHeight) {
    renderer->RenderFrame(drawWidth, drawHeight);
    std::vector<DrawItem>& items = interfaceList.Build();
    AppendAdOverlay(AdNetwork::Current().Overlay(), drawWidth, drawHeight, items, adNote);
    interfacePass->Render(items, drawWidth, drawHeight);
}

void WindowSession::Parts::Render() {
    if (!replay) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return Draw(width, height);
    }
    const InputState& screen = Input::state();
    // The target is kept between frames and rebuilt only when the recorded screen changes size.
    if (!replayPicture || replayPicture->width() != screen.screenWidth ||
        replayPicture->height() != screen.screenHeight)
        replayPicture = std::make_unique<OffscreenTarget>(screen.screenWidth, screen.screenHeight);
    replayPicture->Bind();
    Draw(screen.screenWidth, screen.screenHeight);
    const PictureRect fit = FitPicture(screen.screenWidth, screen.screenHeight, width, height);
    replayPicture->BlitToWindow(fit.x, fit.y, fit.width, fit.height);
}

bool WindowSession::Parts::Frame(float elapsed, const std::function<void()>& beforeStep) {
    bool running = true;
    InputState& state = Input::state();
    window->DrawableSize(width, height);
    // Starting from 1, with the clamp below, keeps the scale's division away from zero. A window
    // 540 points wide over 1080 pixels gives a scale of 2.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window->window(), &windowWidth, &windowHeight);
    // During a replay the screen size and touches belong to the recording, so the window leaves
    // them alone.
    if (!replay) {
        state.screenWidth = width;
        state.screenHeight = height;
        input.BeginFrame(state);
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Quitting does not break off the frame: the remaining events, the step and Present still
        // run, then false goes back.
        if (event.type == SDL_QUIT) running = false;
        // A replay takes nothing from the person watching it but its own keys.
        if (replay) {
            replayControls.Handle(event);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine->BroadcastApplicationFocus(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            engine->BroadcastApplicationFocus(false);
        if (event.type == SDL_APP_DIDENTERFOREGROUND) engine->BroadcastApplicationFocus(true);
        if (event.type == SDL_APP_WILLENTERBACKGROUND) engine->BroadcastApplicationFocus(false);
        input.Handle(event, state, static_cast<float>(width) / static_cast<float>(std::max(1, windowWidth)),
                     static_cast<float>(height) / static_cast<float>(std::max(1, windowHeight)), height);
    }
    // The hook runs after the events and before the step, so touches it changes are what the game
    // sees in this frame.
    if (beforeStep) beforeStep();
    if (!replay) {
        engine->Step(elapsed);
    } else {
        // A zero from Advance means no step has drawn the picture this time, so it is drawn here
        // before Present.
        if (replayControls.Advance(elapsed, *replay) == 0) Render();
        SDL_SetWindowTitle(window->window(), replayControls.Title(*replay).c_str());
        // A parting is logged when it first appears, not on each frame; if it clears, a later one
        // is logged again.
        if (!replay->parting().empty() && !partingShown) Log::Error("replay: " + replay->parting());
        partingShown = !replay->parting().empty();
    }
    window->Present();
    return running;
}

// Returns null with exitCode 2 when the recording to replay or to write fails, and 1 when
// rendering or the configuration does; whatever had already started is then torn down with parts.
std::unique_ptr<WindowSession> WindowSession::Start(const CommandLine& options, int& exitCode) {
    auto parts = std::make_unique<Parts>();
    Parts& p = *parts;
    exitCode = 0;
    // A replay plays its recording from a fresh store with the recorded settings, as headless.
    std::string error;
    if (!options.replay.empty()) {
        if (!options.record.empty())
            error = "a recording replays as it is and is not recorded again (leave out --record)";
        else
            p.recording = LoadRecording(options.replay, error);
        if (!p.recording) {
            Log::Error("window: --replay: " + error);
            exitCode = 2;
            return nullptr;
        }
    }
    p.runOptions = options;
    // The scratch store comes before engineOptions, which are derived from runOptions after
    // ScratchDataDir has had its chance to change them.
    if (p.recording) p.scratch.emplace(p.runOptions, "throng-replay-");
    p.engineOptions =
        p.recording ? ScenarioEngineOptions(p.runOptions, *p.recording) : p.runOptions.ForEngine();
    Engine& engine = p.engine.emplace(p.engineOptions);
    if (p.recording) {
        SetUpScenario(engine, *p.recording);
        p.replay.emplace(engine, *p.recording);
    } else {
        RegisterGameComponents();
    }
    // Before the recorder, whose first line keeps the store as the run starts.
    LevelStart::Apply(options);
    if (!options.record.empty() &&
        !p.recorder.emplace(engine, options.record, Scenario{}, true, error).ok()) {
        Log::Error("window: --record: " + error);
        exitCode = 2;
        return nullptr;
    }

    p.window = GlWindow::Open({}, error);
    p.renderer = p.window ? SceneRenderer::Create(p.engineOptions.assetsDir, error) : nullptr;
    p.interfacePass = p.renderer ? InterfaceRenderer::Create(error) : nullptr;
    if (!p.interfacePass) {
        Log::Error("window: " + error);
        exitCode = 1;
        return nullptr;
    }
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        Log::Error("cannot start without a good game_data configuration (see the error above)");
        exitCode = 1;
        return nullptr;
    }
    p.rumble.emplace();
    // Sound through the mixer (silent, with one error line, when no device opens); the policy pages
    // in the system browser.
    if (auto mixer = MixerAudioOutput::Open()) AudioDevice::Current().UseOutput(std::move(mixer));
    Browser::Current().UseSystemBrowser();
    p.window->DrawableSize(p.width, p.height);
    // A person closes the advertisements here: the network waits for the overlay's taps.
    AdNetwork& ads = AdNetwork::Current();
    // Replays leave this off, since no taps from the person watching reach the game.
    if (!p.replay) ads.SetInteractive(true);
    // A press on an advertisement never becomes a touch, so the recorder is told of it separately;
    // without that a replay would miss it.
    p.input.SetPressFilter([&p, &ads](Vector2 at) {
        const bool taken = ForwardAdPress(ads, at, p.height);
        if (taken && p.recorder) p.recorder->AdPress(at, p.height);
        return taken;
    });
    engine.SetRenderer([&p] { p.Render(); });

    if (p.replay)
        p.replay->Begin();
    else
        SceneManager::LoadScene("Prepare");
    return std::unique_ptr<WindowSession>(new WindowSession(std::move(parts)));
}

WindowSession::WindowSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// The members of parts_ are destroyed after this body, window and renderers before the engine, so
// the callback that uses them must go first.
WindowSession::~WindowSession() {
    if (parts_ && parts_->engine) parts_->engine->SetRenderer(nullptr);
}

bool WindowSession::Frame(float elapsed, const std::function<void()>& beforeStep) {
    return parts_->Frame(elapsed, beforeStep);
}

// The fixed step from the options; callers use it for the first frame, when there is no earlier
// time to measure from.
float WindowSession::frameTime() const {
    return parts_->engineOptions.frameTime;
}
