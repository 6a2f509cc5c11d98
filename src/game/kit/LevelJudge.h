// The level's controller as the pieces inside a level layout see it: the boss's death wins the
// level, an empty crowd may lose it, a fight is counted, and enemies find the player's crowd.
// Implemented by LevelControl (flow) on the layout's root; found with GetComponentInParent.
#pragma once

class PlayerCrowd;

class LevelJudge {
public:
    virtual void Victory() = 0;
    virtual void JudeJugeVictoryOrDefeat() = 0;
    virtual void RecordFightCount() = 0;
    // The layout's player crowd, or nullptr.
    virtual PlayerCrowd* Player() const = 0;

protected:
    ~LevelJudge() = default;
};
