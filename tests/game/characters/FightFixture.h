// An enemy member and a player member, each in a recording crowd of its side, ten apart, past their
// first frame.
#pragma once

#include "game/characters/CharacterFixture.h"

namespace characters_test {

class TwoSidesTest : public CharacterTest {
protected:
    void SetUp() override {
        players = Crowd("Players");
        enemies = Crowd("Enemies");
        fighter = Spawn("E", enemies, RoleType::Enermy);
        target = Spawn("P", players, RoleType::Player, {0, 0, 10});
        engine.RunFrames(1);
    }
    RecordingCrowd *players = nullptr, *enemies = nullptr;
    RoleControl *fighter = nullptr, *target = nullptr;
};

} // namespace characters_test
