// Sits on a character's animated model and receives its clips' events. `isCanAtk` is cleared while an
// attack swing plays and raised when a clip ends, which is also how a dancing character knows its
// dance is over. Lives as long as the character.
#pragma once

#include "platform/object/Component.h"

class RoleAnimationEvent : public platform::Component {
public:
    bool isCanAtk = true;

    void Start() override { isCanAtk = true; }
    void AttackStart() { isCanAtk = false; }
    void AttackEnd() { isCanAtk = true; }
};
