// What `--check-assets` tells a designer about a layout: how long its track is, which pieces it
// holds, and how many members the best path brings to the boss (every standing group, the better
// door of each pair, each enemy crowd traded member for member, no trap touched).
#pragma once

#include <map>
#include <string>
#include <vector>

struct MapData;

namespace platform {
class GameObject;
}

struct LevelSurvey {
    float length = 0;                  // along the track, from the crowd's start to the finish
    std::map<std::string, int> pieces; // "doors" -> 4, "springs" -> 2 ...
    int bestMembers = 0;               // at the boss, from `startMembers`; 0: the path does not get there

    // `root` is an instance of the layout, `map` its record (the doors' factors, the enemies' sizes).
    static LevelSurvey Of(platform::GameObject& root, const MapData& map, int startMembers);
    // "4 doors, 2 enemy crowds, 1 spring"
    std::string PieceList() const;
};
