// The player's crowd as an enemy crowd fights it: a member to pick on, and the camera's swing when
// a fight starts. Implemented by PlayerGroupControl (crowd); reached through LevelJudge::Player().
#pragma once

class RoleControl;

class PlayerCrowd {
public:
    virtual RoleControl* RandMember() = 0;
    // Swings the camera to `z` over `seconds`, on the crowd's own object.
    virtual void SwingCamera(float z, float seconds) = 0;

protected:
    ~PlayerCrowd() = default;
};
