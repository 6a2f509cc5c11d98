#include "app/scenario/ScenarioRunner.h"

#include "app/CurrentLevel.h"
#include "app/KeptPrefs.h"
#include "app/StateHash.h"
#include "app/record/Recorder.h"
#include "app/record/Replay.h"
#include "app/scenario/CrowdView.h"
#include "app/scenario/ScenarioPlay.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/scene/SceneAsset.h"
#include "platform/util/Log.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

using namespace platform;
using Json = nlohmann::json;

namespace {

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
    return "?";
}

// The state a scenario's reader wants to see, as one JSON object.
Json State(const std::string& label, const std::vector<std::string>& log) {
    Json out;
    out["label"] = label;
    out["t"] = Time::time();
    out["timeScale"] = Time::timeScale();
    GameManager* manager = GameManager::instance();
    out["level"] = manager ? manager->curLevel : 0;
    out["phase"] = manager ? PhaseName(manager->gp) : "none";
    out["money"] = G::dc().GetMoney();
    LevelControl* level = CurrentLevel();
    if (PlayerGroupControl* crowd = level ? level->player.get() : nullptr) {
        Json c;
        c["members"] = crowd->GetGroupCount();
        c["hidden"] = crowd->currentHideRoles;
        c["equipmentHidden"] = crowd->equipmentHideRoles;
        c["isMove"] = crowd->isMove;
        c["isFight"] = crowd->isFight;
        const Vector3 lead = crowd->role ? crowd->role->transform()->position() : Vec3::zero;
        c["lead"] = {lead.x, lead.y, lead.z};
        out["crowd"] = c;
        out["view"] = MeasureCrowdView(*crowd, Screen::width(), Screen::height()).ToJson();
    }
    if (EnermyBoss* boss = level ? level->boss.get() : nullptr)
        out["boss"] = {{"HP", boss->HP}, {"maxHP", boss->maxHP}, {"isDie", boss->isDie}};
    Json enemies = Json::array();
    if (level)
        for (const Ref<EnermyGroup>& group : level->enermyGroup)
            enemies.push_back(group ? group->GetGroupCount() : 0);
    out["enemies"] = enemies;
    out["result"] = {{"decided", level && level->isShowResult},
                     {"success", level && level->isSuccess},
                     {"playerCount", level ? level->finalPlayerCount : 0}};
    out["prefs"] = KeptPrefs();
    out["log"] = log;
    return out;
}

class Run {
public:
    Run(const Scenario& scenario, const CommandLine& options, std::ostream& out)
        : scenario_(scenario), options_(options), out_(out),
          engine_(ScenarioEngineOptions(options, scenario)) {
        SetUpScenario(engine_, scenario);
        if (!scenario.recorded.empty()) replay_.emplace(engine_, scenario);
    }

    int Go() {
        std::string error;
        if (!options_.record.empty() &&
            !recorder_.emplace(engine_, options_.record, scenario_, scenario_.interactiveAds, error).ok()) {
            std::cerr << "throng: --record: " << error << "\n";
            return 2;
        }
        G::dc().Load();
        if (!G::dc().hasConfig()) {
            Log::Error("scenario: cannot start without a good game_data configuration (see the error above)");
            return 1;
        }
        if (!LoadSceneAsset(scenario_.startScene)) {
            Log::Error("scenario: start_scene '" + scenario_.startScene +
                       "' cannot be loaded (see the error above)");
            return 1;
        }
        return replay_ ? PlayRecording() : PlayScenario();
    }

private:
    int PlayScenario() {
        PlayScript(
            engine_, scenario_, scenario_.endAt, [this](const std::string& label) { Print(label); },
            [this] {
                PrintHash();
                return scenario_.endOnResult && ResultDue();
            });
        Print("end");
        return 0;
    }
    // Every recorded frame, checked; 1 when the replay parts from the recording.
    int PlayRecording() {
        replay_->Begin();
        for (bool more = true; more;) {
            more = replay_->StepFrame();
            PrintHash();
        }
        Print("end");
        if (replay_->parting().empty()) return 0;
        std::cerr << "throng: " << options_.scenario.string() << ": " << replay_->parting() << "\n";
        return 1;
    }
    void PrintHash() {
        if (options_.hashFrames) out_ << FrameHashLine(Time::frameCount(), FrameStateHash()) << '\n';
    }
    static bool ResultDue() {
        LevelControl* level = CurrentLevel();
        return level && level->isShowResult && !level->IsInvoking("ShowResult_");
    }
    void Print(const std::string& label) {
        std::vector<std::string> lines;
        for (size_t i = printedLines_; i < log_.lines().size(); ++i)
            lines.push_back(log_.lines()[i].text);
        printedLines_ = log_.lines().size();
        // Stored texts and folder names may hold bytes that are not UTF-8: they print as U+FFFD.
        out_ << State(label, lines).dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }

    const Scenario& scenario_;
    const CommandLine& options_;
    std::ostream& out_;
    Engine engine_;
    std::optional<Replay> replay_;
    std::optional<Recorder> recorder_;
    LogCapture log_;
    size_t printedLines_ = 0;
};

} // namespace

namespace {

// Why the folder of files shadowing the game's assets cannot be used as a whole: it is missing, or
// holds an entry that cannot be read (a symbolic link in a loop or to nothing). Empty when it can.
std::string AssetsFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty()) return "";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryEc;
        const fs::file_status target = fs::status(it->path(), entryEc);
        if (entryEc || target.type() == fs::file_type::not_found)
            return it->path().string() +
                   " cannot be read: " + (entryEc ? entryEc.message() : "a link to nothing");
    }
    return ec ? folder.string() + " cannot be read: " + ec.message() : "";
}

} // namespace

int RunScenario(const CommandLine& options, std::ostream& out) {
    std::string error;
    const auto scenario = LoadScenario(options.scenario, error);
    if (!scenario) {
        std::cerr << "throng: " << error << "\n";
        return 2;
    }
    if (const std::string problem = AssetsFolderProblem(scenario->assets); !problem.empty()) {
        std::cerr << "throng: " << options.scenario.string() << ": assets: " << problem << "\n";
        return 2;
    }
    if (!scenario->recorded.empty() && !options.record.empty()) {
        std::cerr << "throng: " << options.scenario.string()
                  << ": a recording replays as it is and is not recorded again (leave out --record)\n";
        return 2;
    }
    CommandLine runOptions = options;
    const ScratchDataDir scratch(runOptions, "throng-scenario-");
    Run run(*scenario, runOptions, out);
    return run.Go();
}
