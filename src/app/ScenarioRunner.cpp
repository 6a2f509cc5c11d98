/*
 * Plays a scenario file frame by frame without a window and prints the game's state as JSON lines.
 * RunScenario parses the file, settles the data folder and builds a Run, whose constructor
 * prepares the engine, assets and preferences before Go loads the configuration and the first
 * scene. Each turn of Go's loop fills the shared touch list from the steps that are due and then
 * steps the engine, which reads it. Dumps go through State, together with the log lines gathered
 * since the dump before. A temporary data folder is removed only after the Run is gone.
 */
#include "app/ScenarioRunner.h"

#include "app/GameComponents.h"
#include "app/Scenario.h"
#include "characters/EnermyBoss.h"
#include "characters/EnermyGroup.h"
#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace platform;
using Json = nlohmann::json;

namespace {

// Every preference key the game keeps.
constexpr std::string_view kPrefKeys[] = {G::AUDIO,
                                          G::HAPTICS,
                                          G::LEVEL,
                                          G::UPGRADE_ROLECOUNT_LEVEL,
                                          G::UPGRADE_ROLEATTACK_LEVEL,
                                          G::UPGRADE_OFFLINEEARNING_LEVEL,
                                          G::UNLOCKRECORD,
                                          G::UNLOCKCOUNT,
                                          G::OFFLINE_TIMESTAMP,
                                          G::DATA_CENTER,
                                          G::LASTLEVERECORD,
                                          G::FIRST_LOGIN_TIME,
                                          G::LOGIN_TIME,
                                          G::EXIT_TIME};

const char* PhaseName(GamePhase phase) {
    switch (phase) {
    case GamePhase::Prepare:
        return "Prepare";
    case GamePhase::Start:
        return "Start";
    case GamePhase::Play:
        return "Play";
    case GamePhase::GameOver:
        return "GameOver";
    case GamePhase::DoNothing:
        return "DoNothing";
    }
    // Reached only when the value matches none of the cases above, such as a number cast to the
    // enum.
    return "?";
}

Json Prefs() {
    Json prefs = Json::object();
    constexpr std::string_view kNotText = "\x01";
    for (std::string_view key : kPrefKeys) {
        if (!PlayerPrefs::HasKey(key)) continue;
        // The marker stands in for a missing text: getting it back means the key is set but holds
        // no text, so the int is read instead.
        const std::string text = PlayerPrefs::GetString(key, kNotText);
        if (text != kNotText)
            prefs[std::string(key)] = text;
        else
            prefs[std::string(key)] = PlayerPrefs::GetInt(key, 0);
    }
    return prefs;
}

// The state a scenario's reader wants to see, as one JSON object.
Json State(const std::string& label, const std::vector<std::string>& log) {
    Json out;
    out["label"] = label;
    out["t"] = Time::time();
    out["timeScale"] = Time::timeScale();
    GameManager* manager = GameManager::instance();
    // Without a manager the level reads 0 and the phase "none", so a dump taken before one exists
    // still has both keys.
    out["level"] = manager ? manager->curLevel : 0;
    out["phase"] = manager ? PhaseName(manager->gp) : "none";
    out["money"] = G::dc().GetMoney();
    LevelControl* level = GameScene::instance() ? GameScene::instance()->currrentLevel.get() : nullptr;
    // The "crowd" key is left out altogether when there is no level or no player; "boss" below
    // works the same way. Readers must test for the key first.
    if (PlayerGroupControl* crowd = level ? level->player.get() : nullptr) {
        Json c;
        c["members"] = crowd->GetGroupCount();
        c["hidden"] = crowd->currentHideRoles;
        c["equipmentHidden"] = crowd->equipmentHideRoles;
        c["isMove"] = crowd->isMove;
        c["isFight"] = crowd->isFight;
        // A crowd without a lead role reports the origin, which looks the same as a lead standing
        // at 0, 0, 0.
        const Vector3 lead = crowd->role ? crowd->role->transform()->position() : Vec3::zero;
        c["lead"] = {lead.x, lead.y, lead.z};
        out["crowd"] = c;
    }
    if (EnermyBoss* boss = level ? level->boss.get() : nullptr)
        out["boss"] = {{"HP", boss->HP}, {"maxHP", boss->maxHP}, {"isDie", boss->isDie}};
    // A group that is gone still adds a 0, so the positions in the array keep matching those in
    // the level's list: sizes 5, gone, 3 print as [5,0,3].
    Json enemies = Json::array();
    if (level)
        for (const Ref<EnermyGroup>& group : level->enermyGroup)
            enemies.push_back(group ? group->GetGroupCount() : 0);
    out["enemies"] = enemies;
    // These keys are present even without a level, as false, false and 0.
    out["result"] = {{"decided", level && level->isShowResult},
                     {"success", level && level->isSuccess},
                     {"playerCount", level ? level->finalPlayerCount : 0}};
    out["prefs"] = Prefs();
    out["log"] = log;
    return out;
}

class Run {
public:
    // Order matters here: the engine comes first, since the overlay and the override go into its
    // app, and both must be in place before Go loads the configuration.
    Run(const Scenario& scenario, const CommandLine& options)
        : scenario_(scenario), engine_(Options(scenario, options)) {
        if (!scenario.assets.empty()) engine_.app().AddAssetOverlay(scenario.assets);
        if (!scenario.gameData.empty()) engine_.app().OverrideResource("game_data", scenario.gameData);
        RegisterGameComponents();
        // Only the keys the scenario names are written. In a data folder given by the caller,
        // other preferences stay as they were and still shape the run.
        for (const auto& [key, value] : scenario.prefs) {
            if (const int* number = std::get_if<int>(&value))
                PlayerPrefs::SetInt(key, *number);
            else
                PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
    }

    int Go() {
        G::dc().Load();
        // The run ends with status 1 and prints no JSON line, not even the "end" one.
        if (!G::dc().hasConfig()) {
            Log::Error("scenario: cannot start without a good game_data configuration (see the error above)");
            return 1;
        }
        SceneManager::LoadScene(scenario_.startScene);
        size_t next = 0;
        bool tapRelease = false;
        Vector2 tapAt{0, 0};
        while (Time::time() < scenario_.endAt) {
            InputState& input = Input::state();
            // Touches do not carry over: one set by a step lasts for that frame alone, so a longer
            // drag needs a step for each frame it covers.
            input.touches.clear();
            // Second half of a tap. With a frame of 0.5 s, a tap pressed in the frame starting at
            // 1.0 is released in the one starting at 1.5. A touch or tap step due in that same
            // frame replaces the release.
            if (tapRelease) {
                input.touches.push_back({0, tapAt, {0, 0}, TouchPhase::Ended});
                tapRelease = false;
            }
            // Runs each step that has come due since the last frame, in list order. If frames
            // start at 0.5 and 1.0, steps at 0.6 and 0.9 both run in the second. The scan stops at
            // the first step not yet due, so the list must be sorted by time.
            for (; next < scenario_.steps.size() && scenario_.steps[next].at <= Time::time(); ++next) {
                const ScenarioStep& step = scenario_.steps[next];
                switch (step.kind) {
                case ScenarioStep::Kind::Start:
                    if (GameManager* manager = GameManager::instance()) manager->GameStart();
                    break;
                case ScenarioStep::Kind::Touch:
                    // Assignment, not push_back: of several touch steps due in one frame, the last
                    // one counts.
                    input.touches = {{0, {step.x, step.y}, {0, 0}, step.Phase()}};
                    break;
                case ScenarioStep::Kind::Tap:
                    input.touches = {{0, {step.x, step.y}, {0, 0}, TouchPhase::Began}};
                    tapRelease = true;
                    tapAt = {step.x, step.y};
                    break;
                case ScenarioStep::Kind::Dump:
                    // Shows the state before this frame is stepped, but after the steps listed
                    // ahead of it have acted.
                    Print(step.label);
                    break;
                }
            }
            engine_.Step(scenario_.frameDt);
            if (scenario_.endOnResult && ResultDue()) break;
        }
        Print("end");
        return 0;
    }

private:
    // A seed on the command line wins over the scenario's, while the frame time is always the
    // scenario's, as its step times were written against it.
    static EngineOptions Options(const Scenario& scenario, const CommandLine& options) {
        EngineOptions o = options.ForEngine();
        if (!options.seed) o.seed = scenario.seed;
        o.frameTime = scenario.frameDt;
        return o;
    }
    // The result may be decided while the delayed ShowResult_ call is still waiting. Holding out
    // until that call is no longer pending lets the frames in between run before the final dump.
    static bool ResultDue() {
        LevelControl* level = GameScene::instance() ? GameScene::instance()->currrentLevel.get() : nullptr;
        return level && level->isShowResult && !level->IsInvoking("ShowResult_");
    }
    void Print(const std::string& label) {
        std::vector<std::string> lines;
        // Starts where the previous dump stopped: with 5 lines printed and 8 captured, this one
        // carries the last 3.
        for (size_t i = printedLines_; i < log_.lines().size(); ++i)
            lines.push_back(log_.lines()[i].text);
        printedLines_ = log_.lines().size();
        // std::endl flushes, so a program reading the output through a pipe gets each dump as it
        // is made.
        std::cout << State(label, lines).dump() << std::endl;
    }

    // Held by reference, so the scenario must outlive the Run. The members below are built in the
    // order written and destroyed in reverse, the log capture before the engine.
    const Scenario& scenario_;
    Engine engine_;
    LogCapture log_;
    size_t printedLines_ = 0;
};

} // namespace

int RunScenario(const CommandLine& options) {
    std::ifstream in(options.scenario, std::ios::binary);
    if (!in) {
        std::cerr << "throng: scenario '" << options.scenario.string() << "' cannot be opened\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto scenario =
        Scenario::Parse(text.str(), options.scenario.string(), options.scenario.parent_path(), error);
    if (!scenario) {
        std::cerr << "throng: " << error << "\n";
        return 2;
    }
    // A scenario starts from the store it describes, never from the player's own.
    CommandLine runOptions = options;
    std::filesystem::path temporary;
    if (runOptions.dataDir.empty()) {
        // The clock's tick count keeps the folders of runs started at different moments apart.
        temporary = std::filesystem::temp_directory_path() /
                    ("throng-scenario-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        runOptions.dataDir = temporary;
    }
    int status = 0;
    {
        // The inner scope destroys the engine before the folder is removed, so whatever it writes
        // or closes at shutdown is finished by then.
        Run run(*scenario, runOptions);
        status = run.Go();
    }
    // Set only when the folder was made up here; one named by the caller is kept. The error_code
    // form does not throw on a failed removal, and the run's status stands.
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return status;
}
