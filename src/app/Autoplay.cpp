#include "app/Autoplay.h"

#include "app/CurrentLevel.h"
#include "app/GameComponents.h"
#include "app/InterfaceTap.h"
#include "app/LevelStart.h"
#include "app/record/Recorder.h"
#include "characters/RoleControl.h"
#include "characters/groups/RoleGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/Mutiple.h"
#include "platform/device/Input.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/util/Log.h"
#include "platform/widgets/RectTransform.h"
#include "ui/PlayUI.h"
#include "ui/panels/UpgradePanel.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

constexpr float kLookAhead = 30;     // units ahead of the lead that the player reacts to
constexpr float kCrowdMargin = 2.5f; // half the width the crowd needs to pass
constexpr float kLaneLimit = 6.5f;   // never aim closer to the track's edge
constexpr float kSteerPerFrame = 0.25f;
constexpr float kUnitsPerScreen = 25; // steering gain of the crowd
constexpr float kFingerY = 600;
constexpr const char* kHazardTags[] = {"Trap", "Drop", "DropTrap"};
constexpr const char* kStartButton = "Canvas/PlayUI/StartButton";
constexpr const char* kNoThanksButton = "Canvas/ResultUI/SuccessPanel/NoThanksBtn";
constexpr const char* kRetryButton = "Canvas/ResultUI/FailPanel/RetryBtn";
constexpr const char* kOfflinePanel = "Canvas/OfflinePanel";
constexpr const char* kOfflineGainButton = "Canvas/OfflinePanel/Body/GainBtn";
constexpr double kResultPatience = 30; // seconds from the result to the next scene, advertisements included
constexpr int kFramesBetweenTaps = 15;
constexpr float kWeaveEdge = 7.9f;   // the crowd node stays inside (-8, 8) across the track
constexpr float kWeavePeriod = 4.0f; // seconds from one edge to the other and back
constexpr double kPanelPatience = 3; // seconds for the upgrade buttons to pop in
constexpr int kMostPurchases = 60;   // per level; the coins run out long before
constexpr double kRandomAimSeconds[] = {0.4, 1.2};

PlayerGroupControl* Crowd() {
    LevelControl* level = CurrentLevel();
    return level ? level->player.get() : nullptr;
}

// The across-the-track span and the distance ahead of something, in the crowd rig's frame.
struct Ahead {
    float minX, maxX, z;
};

Ahead InRigFrame(const Transform& rig, const Bounds& b) {
    Ahead a{1e9f, -1e9f, 1e9f};
    for (float dx : {-1.0f, 1.0f})
        for (float dz : {-1.0f, 1.0f}) {
            const Vector3 p =
                rig.InverseTransformPoint(b.center + Vector3(dx * b.extents.x, 0, dz * b.extents.z));
            a.minX = std::min(a.minX, p.x);
            a.maxX = std::max(a.maxX, p.x);
            a.z = std::min(a.z, p.z);
        }
    return a;
}

// How far ahead of the lead a box's nearest corner lies along the rig's forward axis, to within
// rounding, without InRigFrame's four transforms: with unit scales all down the rig's chain, the rig's
// frame is the world turned and moved. A box that is plainly outside the distances the bot looks at
// is passed over; the decisions stay those the transforms give.
class ForwardReach {
public:
    ForwardReach(const Transform& rig, Vector3 lead) : lead_(lead), forward_(rig.forward()) {
        for (const Transform* t = &rig; t && rigid_; t = t->parent())
            rigid_ = t->localScale() == Vec3::one;
    }
    // False only when the box's nearest corner is certainly outside [from, to].
    bool MayLieWithin(const Bounds& b, float from, float to) const {
        return MayLieWithin(glm::dot(b.center - lead_, forward_) - std::abs(b.extents.x * forward_.x) -
                                std::abs(b.extents.z * forward_.z),
                            from, to);
    }
    // False only when the point is certainly outside (from, to).
    bool MayLieWithin(Vector3 point, float from, float to) const {
        return MayLieWithin(glm::dot(point - lead_, forward_), from, to);
    }

private:
    bool MayLieWithin(float ahead, float from, float to) const {
        return !rigid_ || (ahead >= from - kRounding && ahead <= to + kRounding);
    }

    static constexpr float kRounding = 0.1f; // far above what a few float transforms lose
    Vector3 lead_, forward_;
    bool rigid_ = true;
};

} // namespace

Autoplay::Autoplay(Engine& engine, AutoplayStyle style, Steering steering)
    : engine_(engine), steering_(steering), style_(style), dice_(style.seed),
      seenAims_(
          std::max<size_t>(1, static_cast<size_t>(style.reactionSeconds / engine.options().frameTime + 0.5)),
          0.0f) {}

nlohmann::json LevelReport::ToJson() const {
    return {{"level", level},
            {"success", success},
            {"seconds", seconds},
            {"peak_members", peakMembers},
            {"members_at_boss", membersAtBoss},
            {"money", money}};
}

void Autoplay::LookAround() {
    doors_.clear();
    groups_.clear();
    hazards_.clear();
    LevelControl* level = CurrentLevel();
    if (!level) return;
    for (Mutiple* door : level->gameObject()->GetComponentsInChildren<Mutiple>())
        doors_.push_back(door);
    for (RoleGroup* group : level->gameObject()->GetComponentsInChildren<RoleGroup>())
        groups_.push_back(group);
    for (const char* tag : kHazardTags)
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag))
            for (Collider* volume : o->GetComponents<Collider>())
                hazards_.push_back(volume);
}

float Autoplay::Aim() const {
    PlayerGroupControl* crowd = Crowd();
    if (!crowd || !crowd->rotateMoveParent || !crowd->role) return 0;
    const Transform& rig = *crowd->rotateMoveParent->transform();
    const Vector3 lead = crowd->role->transform()->position();
    const float leadZ = rig.InverseTransformPoint(lead).z;
    const ForwardReach reach(rig, lead);
    float aim = crowd->transform()->localPosition().x;

    // The better door of the nearest pair ahead.
    float nearest = kLookAhead;
    int best = 0;
    for (const Ref<Mutiple>& door : doors_) {
        const Collider* volume = door ? door->GetComponent<Collider>() : nullptr;
        if (!volume || !volume->enabled() || door->mutiple <= 0) continue;
        const Bounds bounds = volume->bounds();
        if (!reach.MayLieWithin(bounds, -1, kLookAhead + 2)) continue;
        const Ahead a = InRigFrame(rig, bounds);
        const float distance = a.z - leadZ;
        if (distance < -1 || distance > nearest + 2) continue;
        if (distance < nearest - 2 || door->mutiple > best) {
            nearest = std::min(nearest, distance);
            best = door->mutiple;
            aim = (a.minX + a.maxX) / 2;
        }
    }
    // A standing group nearer than the doors is worth collecting first.
    for (const Ref<RoleGroup>& group : groups_) {
        if (!group || group->isJoining || group->roleGroup.empty()) continue;
        const Vector3 at = group->transform()->position();
        if (!reach.MayLieWithin(at, 0, nearest - 4)) continue;
        const Vector3 p = rig.InverseTransformPoint(at);
        if (p.z - leadZ > 0 && p.z - leadZ < nearest - 4) {
            nearest = p.z - leadZ;
            aim = p.x;
        }
    }
    aim = std::clamp(aim, -kLaneLimit, kLaneLimit);

    // Out of the way of every hazard ahead (a kept buffer: the bot's frame allocates nothing).
    thread_local std::vector<Ahead> hazards;
    hazards.clear();
    for (const Ref<Collider>& volume : hazards_) {
        if (!volume || !volume->enabled() || !volume->gameObject()->activeInHierarchy()) continue;
        const Bounds bounds = volume->bounds();
        if (!reach.MayLieWithin(bounds, -2, kLookAhead)) continue;
        const Ahead a = InRigFrame(rig, bounds);
        if (a.z - leadZ > -2 && a.z - leadZ < kLookAhead) hazards.push_back(a);
    }
    auto blocked = [](float x) {
        return std::any_of(hazards.begin(), hazards.end(), [x](const Ahead& h) {
            return x > h.minX - kCrowdMargin && x < h.maxX + kCrowdMargin;
        });
    };
    if (!blocked(aim)) return aim;
    float bestFree = aim, bestShift = 1e9f;
    for (float x = -kLaneLimit; x <= kLaneLimit; x += 0.5f)
        if (!blocked(x) && std::abs(x - aim) < bestShift) {
            bestShift = std::abs(x - aim);
            bestFree = x;
        }
    return bestFree;
}

float Autoplay::WeaveAim(double seconds) {
    constexpr double kTurn = 6.283185307179586;
    return kWeaveEdge * static_cast<float>(std::sin(kTurn * seconds / kWeavePeriod));
}

float Autoplay::StyledAim() {
    const double now = Time::time();
    if (style_.aimless) {
        if (now >= nextRandomAt_) {
            randomAim_ = std::uniform_real_distribution<float>(-kLaneLimit, kLaneLimit)(dice_);
            nextRandomAt_ = now + std::uniform_real_distribution<double>(kRandomAimSeconds[0],
                                                                         kRandomAimSeconds[1])(dice_);
        }
        return randomAim_;
    }
    if (style_.aimNoise > 0 && now >= nextNoiseAt_) {
        noise_ = std::uniform_real_distribution<float>(-style_.aimNoise, style_.aimNoise)(dice_);
        nextNoiseAt_ = now + style_.noiseSeconds;
    }
    // The ring's oldest entry is what the player saw `reactionSeconds` ago. The error is on a place
    // aimed at: a finger that only holds its line stays put.
    const float here = Crowd() ? Crowd()->transform()->localPosition().x : 0;
    seenAims_[seenNext_] = Aim();
    seenNext_ = (seenNext_ + 1) % seenAims_.size();
    const float seen = seenAims_[seenNext_];
    return seen == here ? here : std::clamp(seen + noise_, -kLaneLimit, kLaneLimit);
}

void Autoplay::TakeOver(double levelStart) {
    if (doors_.empty() && groups_.empty() && hazards_.empty()) LookAround();
    levelStart_ = levelStart;
    fingerX_ = static_cast<float>(Screen::width()) / 2;
    aimsSeen_ = false;
    Input::state().touches = {{0, {fingerX_, kFingerY}, {0, 0}, TouchPhase::Began}};
}

void Autoplay::Tally(LevelReport& report) {
    PlayerGroupControl* crowd = Crowd();
    if (!crowd) return;
    const int members = crowd->GetGroupCount() + crowd->currentHideRoles;
    report.peakMembers = std::max(report.peakMembers, members);
    if (crowd->currentboss && report.membersAtBoss == 0) report.membersAtBoss = members;
}

void Autoplay::SteerFinger() {
    PlayerGroupControl* crowd = Crowd();
    if (!crowd) return;
    if (!aimsSeen_) {
        std::fill(seenAims_.begin(), seenAims_.end(), crowd->transform()->localPosition().x);
        aimsSeen_ = true;
    }
    const float aim = steering_ == Steering::Weave ? WeaveAim(Time::time() - levelStart_) : StyledAim();
    const float step =
        std::clamp(aim - crowd->transform()->localPosition().x, -kSteerPerFrame, kSteerPerFrame);
    fingerX_ += step * static_cast<float>(Screen::width()) / kUnitsPerScreen;
    Input::state().touches = {{0, {fingerX_, kFingerY}, {0, 0}, TouchPhase::Moved}};
}

LevelReport Autoplay::PlayLevel(double maxSeconds) {
    const LevelReport report = PlayToResult(maxSeconds);
    if (report.level > 0) LeaveResult(report.success);
    return report;
}

void Autoplay::LeaveResult(bool success) {
    // Takes the plain reward after a win and retries after a loss, through the result screen's
    // buttons; they come in after the result's own animation, so it taps until the scene reloads.
    const char* control = success ? kNoThanksButton : kRetryButton;
    const Ref<GameManager> before = GameManager::instance();
    const double start = Time::unscaledTime();
    while (before) { // the reload destroys this scene's manager
        if (Time::unscaledTime() - start > kResultPatience) {
            Log::Error(std::string("autoplay: the result screen did not move on after tapping ") + control);
            return;
        }
        if (!TapControl(engine_, control)) engine_.Step(engine_.options().frameTime);
        for (int i = 0; i < kFramesBetweenTaps && before; ++i)
            engine_.Step(engine_.options().frameTime);
    }
}

void Autoplay::CloseOfflineOffer() {
    // The gain button grows in last, after the panel's own animation: tap until the panel goes.
    const double start = Time::unscaledTime();
    while (ControlCentre(kOfflinePanel)) {
        if (Time::unscaledTime() - start > kResultPatience) {
            Log::Error(std::string("autoplay: the offline earnings offer did not close after tapping ") +
                       kOfflineGainButton);
            return;
        }
        if (!TapControl(engine_, kOfflineGainButton)) engine_.Step(engine_.options().frameTime);
        for (int i = 0; i < kFramesBetweenTaps; ++i)
            engine_.Step(engine_.options().frameTime);
    }
}

LevelReport Autoplay::PlayToResult(double maxSeconds) {
    // Until the scene's manager and crowd are set up.
    for (int i = 0; i < 600 && !(GameManager::instance() && GameManager::instance()->playerGroup); ++i)
        engine_.Step(engine_.options().frameTime);
    LevelReport report;
    GameManager* manager = GameManager::instance();
    PlayerGroupControl* crowd = Crowd();
    if (!manager || !crowd) {
        Log::Error("autoplay: the play scene has no game manager or no player's crowd");
        return report;
    }
    report.level = manager->curLevel;
    CloseOfflineOffer();
    report.moneyBefore = G::dc().GetMoney();
    if (style_.buysUpgrades) BuyUpgrades();
    LookAround();
    const double start = Time::time();
    if (!TapControl(engine_, kStartButton) || manager->gp == GamePhase::Prepare) {
        Log::Error(std::string("autoplay: tapping ") + kStartButton + " did not start level " +
                   std::to_string(report.level));
        report.level = 0;
        return report;
    }
    TakeOver(start);
    engine_.Step(engine_.options().frameTime);
    LevelControl* level = CurrentLevel();
    while (Time::time() - start < maxSeconds && level &&
           !(level->isShowResult && !level->IsInvoking("ShowResult_"))) {
        Tally(report);
        SteerFinger();
        engine_.Step(engine_.options().frameTime);
        if (watcher_) watcher_();
    }
    Input::state().touches.clear();
    report.success = level && level->isSuccess;
    report.seconds = Time::time() - start;
    report.money = G::dc().GetMoney();
    return report;
}

void Autoplay::BuyUpgrades() {
    PlayUI* display = PlayUI::Current();
    UpgradePanel* panel = display ? display->upgradePanel.get() : nullptr;
    if (!panel || !panel->isActive || !panel->gameObject()->activeInHierarchy()) return;
    const std::vector<UpgradeButton*> useful = {panel->countBtn.get(), panel->attackBtn.get()};
    // A button takes taps once it has popped in: full size, with its tip showing.
    const auto shown = [](const UpgradeButton* b) {
        return !b ||
               (b->transform()->localScale().x > 0.99f && (!b->upgradeTip || b->upgradeTip->activeSelf()));
    };
    const double start = Time::unscaledTime();
    while (!std::all_of(useful.begin(), useful.end(), shown) && Time::unscaledTime() - start < kPanelPatience)
        engine_.Step(engine_.options().frameTime);
    for (int i = 0; i < kMostPurchases; ++i) {
        UpgradeButton* cheapest = nullptr;
        for (UpgradeButton* b : useful)
            if (b && b->status == UpgradeBtnStatus::Upgrade &&
                (!cheapest || b->bufferCost < cheapest->bufferCost))
                cheapest = b;
        if (!cheapest || !TapUpgrade(*cheapest)) return;
    }
}

bool Autoplay::TapUpgrade(UpgradeButton& button) {
    RectTransform* control = button.GetComponent<RectTransform>();
    if (!control) return false;
    const int before = G::dc().GetMoney();
    TapAt(engine_, *control);
    if (G::dc().GetMoney() != before) return true;
    Log::Error("autoplay: tapping the upgrade button '" + button.gameObject()->name() + "' bought nothing");
    return false;
}

int RunAutoplay(const CommandLine& options) {
    const EngineOptions engineOptions = options.ForEngine();
    Engine engine(engineOptions);
    RegisterGameComponents();
    std::optional<Recorder> recorder;
    std::string error;
    // Before the recorder, whose first line keeps the store as the run starts.
    LevelStart::Apply(options);
    if (!options.record.empty() && !recorder.emplace(engine, options.record, Scenario{}, false, error).ok()) {
        std::cerr << "throng: --record: " << error << "\n";
        return 2;
    }
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        Log::Error("autoplay: cannot start without a good game_data configuration (see the error above)");
        return 1;
    }
    SceneManager::LoadScene("Prepare"); // start-up hands over to the play scene
    engine.Step(engineOptions.frameTime);
    Autoplay player(engine);
    for (int i = 0; i < options.levels.value_or(1); ++i) {
        const LevelReport report = player.PlayLevel();
        std::cout << report.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
        if (report.level == 0) {
            Log::Error("autoplay: level " + std::to_string(i + 1) + " of " +
                       std::to_string(options.levels.value_or(1)) +
                       " could not be started (see the error above)");
            return 1;
        }
    }
    return 0;
}
