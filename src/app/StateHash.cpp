/*
 * Boils the play state down to one 64-bit number per frame, so that two runs can be compared frame
 * by frame. FrameStateHash feeds the clock scale, manager, money, crowd, enemy groups, boss and
 * result into a running FNV-1a hash. The order of the fields is part of the digest: adding,
 * dropping or moving one changes every hash.
 */
#include "app/StateHash.h"

#include "app/CurrentLevel.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/frame/Time.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

// Fed byte by byte in little-endian order, so the digest does not depend on the machine.
class Fnv1a {
public:
    void Flag(bool value) { Byte(value ? 1 : 0); }
    void Int(int32_t value) { Word(static_cast<uint32_t>(value)); }
    // The bits by copy: the browser's C++ library has no std::bit_cast.
    void Float(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Compares bits, not values: 0.0 and -0.0 hash differently, and so does the smallest
        // rounding difference.
        Word(bits);
    }
    void Position(const Vector3& p) {
        Float(p.x);
        Float(p.y);
        Float(p.z);
    }
    uint64_t value() const { return value_; }

private:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    void Byte(uint8_t byte) { value_ = (value_ ^ byte) * kPrime; }
    void Word(uint32_t word) {
        // Lowest byte first: 0x01020304 goes in as 04, 03, 02, 01.
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<uint8_t>(word >> shift));
    }

    uint64_t value_ = kOffsetBasis;
};

void Members(Fnv1a& hash, const std::vector<Ref<RoleControl>>& members) {
    // The count marks where a list ends, so a member moving from one group to the next shows up.
    hash.Int(static_cast<int32_t>(members.size()));
    for (const Ref<RoleControl>& member : members) {
        // Empty slots are hashed too, so a gap that shifts along the list changes the digest.
        hash.Flag(static_cast<bool>(member));
        if (!member) continue;
        hash.Position(member->transform()->localPosition());
        hash.Position(member->transform()->position());
    }
}

} // namespace

uint64_t FrameStateHash() {
    Fnv1a hash;
    hash.Float(Time::timeScale());
    const GameManager* manager = GameManager::instance();
    hash.Int(manager ? manager->curLevel : 0);
    hash.Int(manager ? static_cast<int32_t>(manager->gp) : -1);
    hash.Int(G::dc().GetMoney());

    const LevelControl* level = CurrentLevel();
    const PlayerGroupControl* crowd = level ? level->player.get() : nullptr;
    // Presence goes in before the contents, so a missing crowd differs from an empty one.
    hash.Flag(crowd);
    if (crowd) {
        Members(hash, crowd->roleGroup);
        hash.Int(crowd->currentHideRoles);
        hash.Int(crowd->equipmentHideRoles);
    }
    hash.Int(level ? static_cast<int32_t>(level->enermyGroup.size()) : 0);
    if (level)
        for (const Ref<EnermyGroup>& group : level->enermyGroup) {
            hash.Flag(static_cast<bool>(group));
            if (group) Members(hash, group->roleGroup);
        }
    const EnermyBoss* boss = level ? level->boss.get() : nullptr;
    hash.Flag(boss);
    if (boss) {
        hash.Float(boss->HP);
        hash.Flag(boss->isDie);
    }
    hash.Flag(level && level->isShowResult);
    hash.Flag(level && level->isSuccess);
    return hash.value();
}

std::string FrameHashLine(int64_t frame, uint64_t hash) {
    char text[64];
    // Padded to 16 digits: frame 12 with hash 0xab gives "frame 12 hash 00000000000000ab". The
    // longest line takes 49 bytes with its terminator, within the 64.
    std::snprintf(text, sizeof text, "frame %lld hash %016llx", static_cast<long long>(frame),
                  static_cast<unsigned long long>(hash));
    return text;
}
