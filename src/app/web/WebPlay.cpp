#include "app/web/WebPlay.h"

#include "app/Autoplay.h"
#include "app/CurrentLevel.h"
#include "app/InterfaceTap.h"
#include "app/KeptPrefs.h"
#include "app/LevelStart.h"
#include "app/record/StateSnapshot.h"
#include "app/window/WindowSession.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/device/web/IndexedDbStore.h"
#include "platform/device/web/Vibration.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/util/Log.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <optional>

using namespace platform;

namespace {

// The store's folder in the page's file system, kept in IndexedDB.
constexpr const char* kStoreFolder = "/store";
// The controls a test taps, by the names it asks for them with.
constexpr std::pair<const char*, const char*> kControls[] = {
    {"start", "Canvas/PlayUI/StartButton"},
    {"noThanks", "Canvas/ResultUI/SuccessPanel/NoThanksBtn"},
    {"retry", "Canvas/ResultUI/FailPanel/RetryBtn"},
};

struct WebPlay {
    CommandLine options;
    std::optional<LevelStart> levelJump; // --level N: a scratch store
    std::unique_ptr<WindowSession> session;
    double previousFrame = 0;
    uint64_t frames = 0;
    uint64_t storeSyncsSeen = 0;
    // The seeded play: the autoplay's finger from the first frame of a level's play to its result.
    std::optional<Autoplay> autoplay;
    const GameManager* steeredLevel = nullptr; // the scene whose level the finger took over
    bool steering = false;
    uint64_t steeredFrames = 0;
    LevelReport report;    // of the level the finger took over
    double levelStart = 0; // game time when the finger took over
    std::string stateText;

    void Steer();
    void Frame();
};

WebPlay* play = nullptr;

void WebPlay::Steer() {
    const GameManager* manager = GameManager::instance();
    if (!manager || manager == steeredLevel) {
        if (!steering) return;
        const LevelControl* level = CurrentLevel();
        if (level && !(level->isShowResult && !level->IsInvoking("ShowResult_"))) {
            Autoplay::Tally(report);
            autoplay->SteerFinger();
            ++steeredFrames;
            return;
        }
        // The result is up: the finger lifts (an ended touch, so that nothing waits for it to come
        // up) and the player has the buttons.
        steering = false;
        for (Touch& touch : Input::state().touches)
            touch.phase = TouchPhase::Ended;
        report.success = level && level->isSuccess;
        report.seconds = Time::time() - levelStart;
        report.money = G::dc().GetMoney();
        return;
    }
    // The finger takes over the frame after the start control lets go, and its own touch sets the
    // crowd running, as in the desktop's autoplay: waiting for a player's drag left the first frames
    // of the level (and the crowd's place) to the pace of whoever drags.
    if (manager->gp != GamePhase::Start && manager->gp != GamePhase::Play) return;
    steeredLevel = manager;
    steering = true;
    steeredFrames = 0;
    report = {};
    report.level = manager->curLevel;
    autoplay.emplace(Engine::Current());
    levelStart = Time::time();
    autoplay->TakeOver(levelStart);
}

void WebPlay::Frame() {
    const double now = emscripten_get_now();
    float elapsed =
        previousFrame > 0 ? static_cast<float>((now - previousFrame) / 1000) : session->frameTime();
    previousFrame = now;
    // The seeded play runs on the fixed frame clock, as headless does, however fast the page draws.
    if (options.autoplay) elapsed = session->frameTime();
    if (!session->Frame(elapsed, [this] {
            if (options.autoplay) Steer();
        })) {
        emscripten_cancel_main_loop();
        return;
    }
    ++frames;
    // Every commit syncs its file (see the browser's PrefsCheckpointer): copy the store after it.
    if (const uint64_t syncs = PrefsStore::SyncsOnThisThread(); syncs != storeSyncsSeen) {
        storeSyncsSeen = syncs;
        indexed_db_store::RequestSync();
    }
}

void StartGame() {
    int exitCode = 0;
    play->session = WindowSession::Start(play->options, exitCode);
    if (!play->session) {
        Log::Error("web: the game could not start (exit code " + std::to_string(exitCode) + ")");
        return;
    }
    UseBrowserVibration();
    emscripten_set_main_loop([] { play->Frame(); }, 0, false);
}

} // namespace

void StartWebPlay(const CommandLine& options) {
    play = new WebPlay(); // the page's lifetime
    play->options = options;
    if (play->options.dataDir.empty()) play->options.dataDir = kStoreFolder;
    play->levelJump.emplace(play->options);
    indexed_db_store::Mount(kStoreFolder, StartGame);
}

std::string WebPlayState() {
    if (!play || !play->session) return "null";
    nlohmann::json state = StateSnapshot();
    const indexed_db_store::Stats& store = indexed_db_store::stats();
    const InputState& screen = Input::state();
    nlohmann::json controls = nlohmann::json::object();
    for (const auto& [name, path] : kControls)
        if (const std::optional<Vector2> centre = ControlCentre(path))
            controls[name] = {centre->x, centre->y};
    state["page"] = {{"frames", play->frames},
                     {"seededFrames", play->steeredFrames},
                     {"seeded", play->steering},
                     {"seededLevel", play->report.ToJson()},
                     {"screen", {screen.screenWidth, screen.screenHeight}},
                     {"controls", controls},
                     {"store",
                      {{"syncsRequested", store.requested},
                       {"syncsCompleted", store.completed},
                       {"syncPending", store.pending},
                       {"lastUnsyncedMs", store.lastUnsyncedMs},
                       {"longestUnsyncedMs", store.longestUnsyncedMs}}},
                     {"kept", KeptPrefs()}};
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The test's window into the page: the state as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* throng_state_json() {
    static std::string text;
    text = WebPlayState();
    return text.c_str();
}
