// The interface every crowd answers (the player's crowd, enemy crowds, standing groups). A
// character only ever talks to its crowd through it; it sits in kit/, below both characters/ and
// crowd/, so neither includes the other.
// Header only: the base bodies are the answers of a crowd that does not replace an operation.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

class RoleControl;

class GroupControlBase : public platform::Component {
public:
    // After the call the member belongs to the crowd.
    virtual void AddNewMember(RoleControl* member, bool isInit) {}
    // Only standing groups hand their characters over to the toucher's crowd.
    virtual void GroupJoin(GroupControlBase* group) {}
    // After the call the crowd no longer counts the member.
    virtual void ReduceMember(RoleControl* member) {}
    virtual void Shake() {}
    virtual RoleControl* GetRandomEnermy() { return nullptr; }
    virtual void MultipleGroup(int times) {}
    virtual int GetGroupCount() { return 0; }
    // Only enemy crowds start fights.
    virtual void StartFight() {}
    virtual void AddSpeedBuff(float duration, float mul) {}
    virtual void GroupGainEquipment() {}
    virtual void RotateDiretion(platform::Vector3 startPos, platform::Vector3 endPos,
                                platform::Vector3 centerPos, float angle) {}
    virtual float LimitCenterY() { return 0; }
    virtual platform::Vector3 ResetPostion(platform::Vector3 pos) { return pos; }
};
