// A player that needs no screen: taps start, puts a finger down and drags it so that the crowd
// takes the better door of each pair and keeps clear of traps and gaps, through the real touch
// input; a style makes it late, noisy, aimless or a buyer of upgrades. Used by `throng --headless
// --autoplay`, the balance report, the end-to-end tests and the level benchmark.
#pragma once

#include "app/AutoplayStyle.h"
#include "app/CommandLine.h"

#include "platform/object/Object.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <vector>

class Mutiple;
class RoleGroup;
class UpgradeButton;

namespace platform {
class Collider;
class Engine;
} // namespace platform

struct LevelReport {
    int level = 0;
    bool success = false;
    double seconds = 0; // game time from the start control to the result
    int peakMembers = 0;
    int membersAtBoss = 0; // when the crowd reached the finish; 0 when it never did
    int moneyBefore = 0;   // as the level's scene came up, before any purchase
    int money = 0;         // after the result (once the result screen has been left, with PlayLevel)

    nlohmann::json ToJson() const;
};

class Autoplay {
public:
    // How the finger steers: for the better door around the traps, or back and forth from one edge
    // of the track to the other (the widest line a player can run, for the framing tests).
    enum class Steering { BetterDoor, Weave };

    explicit Autoplay(platform::Engine& engine, AutoplayStyle style = {},
                      Steering steering = Steering::BetterDoor);
    Autoplay(platform::Engine& engine, Steering steering) : Autoplay(engine, AutoplayStyle{}, steering) {}

    // Called after every frame of play, from the start control to the result.
    void WatchFrames(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    // Plays the level of the current play scene to its result (or for `maxSeconds` of game time),
    // then moves on through the result screen: the next level after a win (the plain reward), the
    // same one again after a loss.
    LevelReport PlayLevel(double maxSeconds = 180);
    // The first half of that: the level to its result, staying in its scene.
    LevelReport PlayToResult(double maxSeconds = 180);

    // For a front end that runs the frames itself (the browser's seeded play): takes the finger over
    // for a level started at game time `levelStart`, putting it down for the next frame; then
    // SteerFinger() moves it before each frame after that.
    void TakeOver(double levelStart);
    void SteerFinger();
    // The crowd's counts of this frame into the report: its peak, and its size at the finish.
    static void Tally(LevelReport& report);

private:
    // What the player watches for in this level, gathered once when it starts.
    void LookAround();
    // Where the crowd should be across the track, in the crowd rig's lateral units.
    float Aim() const;
    // What the style makes of that aim this frame: late, noisy or random.
    float StyledAim();
    // Spends the coins on the upgrade panel, cheapest useful upgrade first, while it is open.
    void BuyUpgrades();
    bool TapUpgrade(UpgradeButton& button);
    // Taps the result screen's way on until the next play scene is up.
    void LeaveResult(bool success);
    // Takes the plain gain of an offline-earnings offer covering the start control, as a player would.
    void CloseOfflineOffer();

    // The weave's line at `seconds` into the level.
    static float WeaveAim(double seconds);

    platform::Engine& engine_;
    Steering steering_;
    std::function<void()> watcher_;
    AutoplayStyle style_;
    std::mt19937_64 dice_;
    std::vector<float> seenAims_; // the aims of the last `reactionSeconds`, a ring
    size_t seenNext_ = 0;
    float noise_ = 0, randomAim_ = 0;
    double nextNoiseAt_ = 0, nextRandomAt_ = 0;
    std::vector<platform::Ref<Mutiple>> doors_;
    std::vector<platform::Ref<RoleGroup>> groups_;
    std::vector<platform::Ref<platform::Collider>> hazards_;
    double levelStart_ = 0;
    float fingerX_ = 0;     // screen pixels
    bool aimsSeen_ = false; // the reaction ring holds the crowd's place from the first steered frame
};

// The `--autoplay` run: plays `levels` levels from the play scene, one JSON line per level.
int RunAutoplay(const CommandLine& options);
