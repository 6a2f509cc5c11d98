/*
 * Measures a layout's track, counts its pieces and works out how large a crowd can reach the boss.
 * TrackLegs first turns the ground turns into straight legs, and DistanceAlong uses them to give
 * any position a distance along the track, even past corners. LevelSurvey::Of places joining
 * groups, doors and fights by that distance, sorts them and plays them through in order, taking
 * the better door of each pair. The layout must exist as live objects, because positions,
 * components and tags are read from them.
 */
#include "app/tools/LevelSurvey.h"

#include "characters/groups/EnermyGroup.h"
#include "characters/groups/RoleGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/ConfigRecords.h"
#include "flow/LevelControl.h"
#include "level_objects/AddSpeed.h"
#include "level_objects/Coin.h"
#include "level_objects/GroundTurn.h"
#include "level_objects/Mutiple.h"
#include "level_objects/traps/GearControl.h"
#include "level_objects/traps/ObstacleCylindricalEvent.h"
#include "level_objects/traps/ObstacleSpike.h"
#include "level_objects/traps/ObstacleSpring.h"
#include "level_objects/traps/Rock.h"
#include "level_objects/traps/TrapButton.h"
#include "platform/object/GameObject.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr float kTurnHalf = 8;     // a ground turn is 16 x 16: its centre lies 8 past its near edge
constexpr float kTrackHalf = 9;    // how far across a piece may sit and still be on a leg of track
constexpr float kSamePlace = 1.5f; // two doors this close along the track are a pair

// One straight stretch of the track, from a turn (or the start) on.
struct Leg {
    // `along` is a unit vector in the ground plane, so a dot product with it is a distance in
    // units.
    Vector3 origin, along;
    float startDistance;
};

// The track as the crowd runs it: a leg from the start, and a new one, turned right, at each turn.
std::vector<Leg> TrackLegs(GameObject& root) {
    std::vector<Leg> legs;
    const PlayerGroupControl* crowd = root.GetComponentInChildren<PlayerGroupControl>();
    // The first leg starts at the crowd and heads towards +z; without a crowd it starts at the
    // origin.
    legs.push_back({crowd ? crowd->transform()->position() : Vector3(0, 0, 0), Vector3(0, 0, 1), 0});
    std::vector<GroundTurn*> turns = root.GetComponentsInChildren<GroundTurn>();
    while (!turns.empty()) {
        // Refers into `legs`, so it must not be used after the push_back below, which may move the
        // elements.
        const Leg& leg = legs.back();
        auto nearest = turns.end();
        float best = 1e9f;
        for (auto it = turns.begin(); it != turns.end(); ++it) {
            const float ahead = glm::dot((*it)->transform()->position() - leg.origin, leg.along);
            // Picks the nearest turn ahead, with one unit of tolerance for a turn right at the
            // leg's origin. When none is ahead the track is complete, even if turns are left over.
            if (ahead > -1 && ahead < best) {
                best = ahead;
                nearest = it;
            }
        }
        if (nearest == turns.end()) break;
        // The corner is the turn's centre. A turn at z = 40 on a first leg from 0 gives a centre
        // at z = 48 and a distance of 48, and the next leg runs from there towards +x.
        const Vector3 centre = (*nearest)->transform()->position() + leg.along * kTurnHalf;
        const float distance = leg.startDistance + glm::dot(centre - leg.origin, leg.along);
        legs.push_back({centre, Vector3(leg.along.z, 0, -leg.along.x), distance});
        // Each pass uses up one turn, so the loop comes to an end.
        turns.erase(nearest);
    }
    return legs;
}

float DistanceAlong(const std::vector<Leg>& legs, Vector3 p) {
    // Later legs are tried first, so a piece at a corner belongs to the leg after it. With legs
    // from (0, 0, 0) towards +z and from (0, 0, 48) towards +x, a piece at (20, 0, 48) lies at 48
    // + 20 = 68. One at (0, 0, 30) is 18 across from the second leg, too far, and gets 30 from the
    // first.
    for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg) {
        const Vector3 d = p - leg->origin;
        const float ahead = glm::dot(d, leg->along);
        const float across = std::abs(d.x * leg->along.z - d.z * leg->along.x);
        // Up to 8 units before a leg's origin still counts as the leg, held at its start distance.
        if (ahead > -kTurnHalf && across < kTrackHalf) return leg->startDistance + std::max(0.0f, ahead);
    }
    // A piece on no leg is measured along the first one; the result can be negative.
    return glm::dot(p - legs.front().origin, legs.front().along);
}

template <class T> void Count(GameObject& root, std::map<std::string, int>& pieces, const char* name) {
    // A kind that does not occur gets no entry, so PieceList does not show it as 0.
    if (const size_t n = root.GetComponentsInChildren<T>().size()) pieces[name] = static_cast<int>(n);
}

void CountTagged(GameObject& root, std::map<std::string, int>& pieces, std::string_view tag,
                 const char* name) {
    int n = 0;
    // The tag search is not limited to this layout, so objects outside `root` have to be filtered
    // out.
    for (GameObject* o : GameObject::FindGameObjectsWithTag(tag))
        if (o->transform()->IsChildOf(root.transform())) ++n;
    if (n) pieces[name] = n;
}

// What happens to the crowd along the best path, in order.
struct Beat {
    float at;
    enum Kind { Join, Door, Fight } kind;
    int value; // figures joining, a door's factor, enemies
};

} // namespace

LevelSurvey LevelSurvey::Of(GameObject& root, const MapData& map, int startMembers) {
    LevelSurvey s;
    const std::vector<Leg> legs = TrackLegs(root);
    for (GameObject* finish : GameObject::FindGameObjectsWithTag("Target"))
        if (finish->transform()->IsChildOf(root.transform()))
            s.length = std::max(s.length, DistanceAlong(legs, finish->transform()->position()));

    Count<Mutiple>(root, s.pieces, "doors");
    Count<EnermyGroup>(root, s.pieces, "enemy crowds");
    Count<RoleGroup>(root, s.pieces, "standing groups");
    Count<Coin>(root, s.pieces, "coins");
    Count<AddSpeed>(root, s.pieces, "speed pads");
    Count<ObstacleSpike>(root, s.pieces, "spike rows");
    Count<TrapButton>(root, s.pieces, "trap buttons");
    Count<ObstacleSpring>(root, s.pieces, "springs");
    Count<Rock>(root, s.pieces, "rocks");
    Count<GearControl>(root, s.pieces, "gears");
    Count<ObstacleCylindricalEvent>(root, s.pieces, "cylinders");
    Count<GroundTurn>(root, s.pieces, "ground turns");
    CountTagged(root, s.pieces, "Equipment", "equipment");
    CountTagged(root, s.pieces, "Drop", "gaps");
    CountTagged(root, s.pieces, "DropTrap", "trapdoors");

    std::vector<Beat> beats;
    for (RoleGroup* group : root.GetComponentsInChildren<RoleGroup>()) {
        // A group without a positive count is taken to be as large as its number of children:
        // count 0 with 12 children joins 12.
        const int figures = group->count > 0 ? group->count : group->transform()->childCount();
        beats.push_back({DistanceAlong(legs, group->transform()->position()), Beat::Join, figures});
    }
    const std::vector<Mutiple*> doors = root.GetComponentsInChildren<Mutiple>();
    // Doors are matched to multipliers by index, as are crowds to enemy counts below; what exceeds
    // the shorter list is ignored, and CheckLayout reports the mismatch.
    for (size_t i = 0; i < doors.size() && i < map.multipleDoors.size(); ++i)
        beats.push_back(
            {DistanceAlong(legs, doors[i]->transform()->position()), Beat::Door, map.multipleDoors[i]});
    const std::vector<EnermyGroup*> enemies = root.GetComponentsInChildren<EnermyGroup>();
    for (size_t i = 0; i < enemies.size() && i < map.enermyGroups.size(); ++i)
        beats.push_back(
            {DistanceAlong(legs, enemies[i]->transform()->position()), Beat::Fight, map.enermyGroups[i]});
    // Stable, so beats at the same distance keep the order they were added in: joins, then doors,
    // then fights. Five members who meet a group of 10 and a factor of 2 at one spot become 30,
    // not 20.
    std::stable_sort(beats.begin(), beats.end(), [](const Beat& a, const Beat& b) { return a.at < b.at; });

    // For example, 5 members joined by 10 are 15, a pair of doors with 2 and 3 makes them 45, and
    // a fight against 20 leaves 25.
    long members = startMembers;
    for (size_t i = 0; i < beats.size(); ++i) {
        const Beat& beat = beats[i];
        if (beat.kind == Beat::Join) members += beat.value;
        // A lost fight leaves 0 but does not end the count, so a later group can still add
        // members.
        if (beat.kind == Beat::Fight) members = std::max(0L, members - beat.value);
        if (beat.kind != Beat::Door) continue;
        // A pair: the doors side by side at this place; the crowd takes the better one.
        int factor = beat.value;
        // Measured from the first door of the pair: with doors at 50, 51 and 52, the first two
        // belong together and the third is a door of its own. Moving `i` on keeps the partner from
        // multiplying again.
        while (i + 1 < beats.size() && beats[i + 1].kind == Beat::Door &&
               beats[i + 1].at - beat.at < kSamePlace)
            factor = std::max(factor, beats[++i].value);
        // A factor below 1 counts as 1, so a door never shrinks the crowd.
        members *= std::max(1, factor);
    }
    // Capped at a million before it is narrowed to int.
    s.bestMembers = static_cast<int>(std::min<long>(members, 1'000'000));
    return s;
}

std::string LevelSurvey::PieceList() const {
    std::string list;
    // The map is sorted by name, so the list is alphabetical, for example "12 coins, 4 doors".
    for (const auto& [name, n] : pieces)
        list += (list.empty() ? "" : ", ") + std::to_string(n) + " " + name;
    return list;
}
