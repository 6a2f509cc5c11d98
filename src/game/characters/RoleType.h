// The side a character belongs to. The names double as the tags a character takes when it joins a
// side ("Player", "Enermy"; "None" for the neutral side).
#pragma once

#include <string_view>

enum class RoleType { None = 0, Player = 1, Enermy = 2 };

constexpr std::string_view RoleTypeName(RoleType type) {
    switch (type) {
    case RoleType::Player:
        return "Player";
    case RoleType::Enermy:
        return "Enermy";
    case RoleType::None:
        break;
    }
    return "None";
}
