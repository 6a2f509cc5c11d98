// The crowd looks the shop sells, from assets/Shop/looks.json: each a body colour for the player's
// figures, at most one item worn with it (a hat or a toy weapon: a slot of the figure that shows its
// pieces), and a price in coins. The first look is every player's from the start, for nothing.
// Looks are cosmetic only: nothing of them reaches equipment, fights or the state hash.
#pragma once

#include "platform/util/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CrowdLook {
    std::string id;   // what the player's store keeps: lower-case letters, digits and '_'
    std::string name; // shown in the shop
    int price = 0;    // coins; 0 only for the first look
    platform::Color color;
    std::string item; // the figure slot shown with the look, "" for none
    std::string icon; // the shop cell's picture (a sprite), "" for the colour alone
};

struct LookCatalog {
    static constexpr const char* kResource = "Shop/looks";

    std::vector<CrowdLook> looks; // one at least

    // The catalogue in `text`; nothing, with `error` naming the file, the key and the fault, when it
    // is broken (ids repeated or malformed, a price below 1 past the first look, a first look that
    // is not free).
    static std::optional<LookCatalog> Parse(std::string_view text, std::string_view file, std::string& error);
    // The catalogue of the assets folder (and its overlays).
    static std::optional<LookCatalog> Load(std::string& error);
    // The current application's catalogue, loaded on first use; nullptr, after one error line, when
    // it is broken (the game then shows no shop and every crowd keeps its side's colour).
    static const LookCatalog* Current();
    // Lower-case letters, digits and '_', one at least.
    static bool IsId(std::string_view text);

    const CrowdLook* Find(std::string_view id) const; // nullptr for an unknown id
    const CrowdLook& Default() const { return looks.front(); }
};
