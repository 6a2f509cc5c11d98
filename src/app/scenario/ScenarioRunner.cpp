/*
 * Plays one scenario from start to end and writes the game's state as JSON lines. RunScenario
 * reads the file, prepares a private copy of the options and builds a Run, whose engine is set up
 * before Go starts the script. PlayScript then drives the frames and calls back twice over: once
 * for each dump step, to print a record, and once after each frame, to print a hash and decide
 * whether the run is over. Records are put together from the game's global objects at that moment,
 * together with the log lines that came in since the record before.
 */
#include "app/scenario/ScenarioRunner.h"

#include "app/CurrentLevel.h"
#include "app/StateHash.h"
#include "app/scenario/ScenarioPlay.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/util/Log.h"

#include <iostream>
#include <nlohmann/json.hpp>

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
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

Json Prefs() {
    Json prefs = Json::object();
    // Passed as the fallback text: getting it back is taken to mean that the key exists but holds
    // no text, so the value is read as an integer instead. Keys that are not stored are left out
    // of the object altogether.
    constexpr std::string_view kNotText = "\x01";
    for (std::string_view key : kPrefKeys) {
        if (!PlayerPrefs::HasKey(key)) continue;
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
    // A dump can come while there is no manager; the record then says level 0 and phase "none"
    // instead of failing.
    out["level"] = manager ? manager->curLevel : 0;
    out["phase"] = manager ? PhaseName(manager->gp) : "none";
    out["money"] = G::dc().GetMoney();
    LevelControl* level = CurrentLevel();
    // "crowd" and "boss" are left out when the level has none, while "enemies" and "result" are
    // written even without a level, as an empty list and as false, false and 0.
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
    }
    if (EnermyBoss* boss = level ? level->boss.get() : nullptr)
        out["boss"] = {{"HP", boss->HP}, {"maxHP", boss->maxHP}, {"isDie", boss->isDie}};
    Json enemies = Json::array();
    // An empty reference still adds a 0, so an entry's place in the list stays the group's place
    // in the level.
    if (level)
        for (const Ref<EnermyGroup>& group : level->enermyGroup)
            enemies.push_back(group ? group->GetGroupCount() : 0);
    out["enemies"] = enemies;
    out["result"] = {{"decided", level && level->isShowResult},
                     {"success", level && level->isSuccess},
                     {"playerCount", level ? level->finalPlayerCount : 0}};
    out["prefs"] = Prefs();
    out["log"] = log;
    return out;
}

class Run {
public:
    Run(const Scenario& scenario, const CommandLine& options, std::ostream& out)
        : scenario_(scenario), hashFrames_(options.hashFrames), out_(out),
          engine_(ScenarioEngineOptions(options, scenario)) {
        // The members are all built by now, log_ among them, so lines logged during this set-up
        // can appear in the first record.
        SetUpScenario(engine_, scenario);
    }

    int Go() {
        G::dc().Load();
        // Stops before the script starts: no record is printed, and the exit status is 1.
        if (!G::dc().hasConfig()) {
            Log::Error("scenario: cannot start without a good game_data configuration (see the error above)");
            return 1;
        }
        PlayScript(
            engine_, scenario_, scenario_.endAt, [this](const std::string& label) { Print(label); },
            [this] {
                // Written before the end is decided, so the frame that ends the run has its hash
                // line too.
                if (hashFrames_) out_ << FrameHashLine(Time::frameCount(), FrameStateHash()) << '\n';
                return scenario_.endOnResult && ResultDue();
            });
        Print("end");
        return 0;
    }

private:
    // The result counts as due only once it is decided and the delayed ShowResult_ call is no
    // longer waiting, so a run that ends on the result still plays the frames in between.
    static bool ResultDue() {
        LevelControl* level = CurrentLevel();
        return level && level->isShowResult && !level->IsInvoking("ShowResult_");
    }
    void Print(const std::string& label) {
        std::vector<std::string> lines;
        for (size_t i = printedLines_; i < log_.lines().size(); ++i)
            lines.push_back(log_.lines()[i].text);
        printedLines_ = log_.lines().size();
        out_ << State(label, lines).dump() << std::endl;
    }

    // Held by reference, so the scenario must outlive the Run; in RunScenario it is declared first
    // and so destroyed last.
    const Scenario& scenario_;
    const bool hashFrames_;
    std::ostream& out_;
    Engine engine_;
    LogCapture log_;
    size_t printedLines_ = 0;
};

} // namespace

int RunScenario(const CommandLine& options, std::ostream& out) {
    std::string error;
    const auto scenario = LoadScenario(options.scenario, error);
    if (!scenario) {
        std::cerr << "throng: " << error << "\n";
        return 2;
    }
    CommandLine runOptions = options;
    // Works on the copy because it may change the data folder in the options. It must stay
    // declared before `run`: the engine is then destroyed first, and the folder goes after it.
    const ScratchDataDir scratch(runOptions, "throng-scenario-");
    Run run(*scenario, runOptions, out);
    return run.Go();
}
