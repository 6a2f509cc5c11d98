/*
 * Runs a play scene from set-up to reload. Awake takes the seat and loads the saved data, OnEnable
 * reads the preferences, and Start prepares the level and the input. Update then feeds the finger
 * to the Control methods, which act according to `gp`: GameStart moves it from Prepare to Start, a
 * press moves it to Play, and a release moves it back to Start. Progress passes between scenes
 * through the preferences, so it must be written before LoadScene.
 */
#include "flow/GameManager.h"

#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameScene.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"
#include "platform/util/NumberFormat.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/SDKManager.h"

#include <cmath>

using namespace platform;

namespace {
constexpr float kStickDeadZone = 5; // pixels

} // namespace

GameManager* GameManager::instance() {
    // Only a game manager takes the seat.
    return static_cast<GameManager*>(GameHost::instance());
}

void GameManager::Awake() {
    // The seat of a previous play scene's manager reads empty.
    if (GameManager* current = instance(); current && current != this) {
        // The duplicate leaves before it loads data or touches the developer controls; Start tests
        // the seat again for the same reason.
        Destroy(gameObject());
        return;
    }
    Seat<GameHost>::Take(this);
    for (const Ref<GameObject>& control : developerControls)
        if (control) control->SetActive(Application::Current().developerBuild());
    G::dc().Load();
    gp = GamePhase::Prepare;
}

void GameManager::OnEnable() {
    // Both values are copies taken here: a level written to the preferences later does not change
    // curLevel in this scene.
    curLevel = PlayerPrefs::GetInt(G::LEVEL, 1);
    isHapticsOn = PlayerPrefs::GetInt(G::HAPTICS, 1) == 1;
}

void GameManager::Start() {
    if (instance() != this) return; // a second manager on its way out
    InitGameData();
    // The callbacks capture `this`; they are held by userInput, which the manager owns.
    userInput = std::make_unique<UserInput>(
        [this](Vector2 p) { ControlStart(p); }, [this](Vector2 p) { ControlMove(p); },
        [this](Vector2 p) { ControlStationary(p); }, [this](Vector2 p) { ControlEnd(p); });
    m_fMinRaduis = kStickDeadZone;
    // The width is read once, so the stick keeps this scale for the life of the manager.
    m_fMaxRaduis = static_cast<float>(Screen::width());
    isMaskUI = true;
    RefreshDisplay();
    OfflineBonus();
    Log::Info("TimeScale :" + FormatPlain(Time::timeScale()));
    LevelAchievedMessage();
    if (AdsManager* ads = SDKManager::Ads()) ads->ShowBanner();
}

void GameManager::Update() {
    // Runs in every phase and on unscaled time, so the stamp is kept up even while the game's time
    // is slowed or stopped.
    StampPlayTime(Time::unscaledDeltaTime());
    if (userInput && (gp == GamePhase::Prepare || gp == GamePhase::Start || gp == GamePhase::Play))
        userInput->UserControl(isMaskUI);
    // Ends the pause between vibrations. The timer runs on scaled time and is cleared here, so the
    // next EquipmentShake starts again from zero.
    if (isShake) {
        shakeTimer += Time::deltaTime();
        if (shakeTimer > shakeDuration) {
            shakeTimer = 0;
            isShake = false;
        }
    }
}

void GameManager::GameStart() {
    isMaskUI = false; // the first touch counts even over the interface
    gp = GamePhase::Start;
    if (GameScene* scene = GameScene::instance()) scene->GameStart();
    if (playUI) {
        playUI->HideTip();
        playUI->ShowProgress();
        playUI->ShowGuide();
    }
    HideUpgradeUI();
}

void GameManager::NextLevel() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    // The finished level's id is recorded and the next level stored before the scene is loaded
    // again.
    RecordId(curLevelData.id);
    AddLevel();
    LoadScene();
}

void GameManager::LoadScene() {
    Log::Info("LoadScene");
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void GameManager::AddLevel() {
    // Counts from the level read in OnEnable, not from the store, so calling it twice in one scene
    // still advances by one level.
    PlayerPrefs::SetInt(G::LEVEL, curLevel + 1);
}

// Shows and reports the result but leaves the phase alone; GameOver is what stops the input.
void GameManager::ShowResult(bool isSuccess, int playerCount, int enermyCount) {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    if (resultUI) resultUI->ShowResult(isSuccess, playerCount, enermyCount);
    LevelResultMessage(isSuccess);
}

void GameManager::AddMoney(int amount) {
    G::dc().AddMoney(amount);
    G::dc().Save();
    RefreshDisplay();
}

void GameManager::UseMoney(int amount) {
    G::dc().UseMoney(amount);
    G::dc().Save();
    RefreshDisplay();
}

void GameManager::EquipmentShake() {
    if (!isHapticsOn || isShake) return;
    isShake = true;
    HapticsDevice::Current().Vibrate();
}

// The press position is noted in every phase, but only a press in Start begins play; one in
// Prepare goes no further.
void GameManager::ControlStart(Vector2 pos) {
    startpos = pos;
    if (gp != GamePhase::Start) return;
    if (playUI) {
        playUI->HideGuide();
        playUI->HideTipTitle();
    }
    isMaskUI = true;
    // m_vStartPoint stays fixed for the whole press as the centre of the stick, while startpos
    // follows the finger from call to call.
    m_vStartPoint = m_vCurrentPonit = pos;
    gp = GamePhase::Play;
    if (playerGroup) playerGroup->TouchStart();
}

void GameManager::ControlMove(Vector2 pos) {
    if (gp != GamePhase::Play) return;
    // The group gets the step since the last call, so startpos must be updated after this. A press
    // at x 100 that moves to 130 and then 150 sends steps of 30 and 20, while the stick measures
    // 50 from its centre.
    if (playerGroup) playerGroup->TouchMove(pos - startpos);
    startpos = pos;
    m_vCurrentPonit = pos;
    RockerMove();
}

void GameManager::ControlEnd(Vector2 pos) {
    if (gp != GamePhase::Play) return;
    if (playerGroup) playerGroup->TouchEnd();
    m_fRockerValue = 0;
    // Back to Start rather than Prepare, so the next press resumes play through ControlStart.
    gp = GamePhase::Start;
    m_vRockerDirection = {0, 0};
}

void GameManager::RockerMove() {
    const Vector2 d = m_vCurrentPonit - m_vStartPoint;
    const float length = glm::length(d);
    // A finger still at its starting point has length 0, and dividing by it would give NaN.
    m_vRockerDirection = length > 0 ? d / length : Vector2(0, 0);
    // Start minus current, so a drag to the right gives a negative value, opposite in sign to the
    // x of m_vRockerDirection. On a screen 1080 wide, 50 pixels to the right give -50 / 1075,
    // about -0.047. Only horizontal travel counts for the dead zone.
    const float dx = m_vStartPoint.x - m_vCurrentPonit.x;
    // The dead zone is not taken off: just past it the value jumps to 5 / (width - 5).
    m_fRockerValue =
        std::abs(dx) <= m_fMinRaduis ? 0 : Clamp(dx / (m_fMaxRaduis - m_fMinRaduis), -1.0f, 1.0f);
}
