// The looks the player owns and the one the crowd wears, as the player's store keeps them
// ("owned_looks", "selected_look"), read against a catalogue when made. A look the catalogue does
// not know (a later catalogue's) stays owned in the store but is not offered; a damaged value is
// logged and kept aside, and the default look applies. Buy and Select write to the store at once.
#pragma once

#include "data/LookCatalog.h"

#include <string>
#include <string_view>
#include <vector>

class LookCloset {
public:
    enum class Purchase { Bought, AlreadyOwned, NotEnoughMoney, NotSaved, UnknownLook };

    explicit LookCloset(const LookCatalog& catalog);

    bool Owns(std::string_view id) const;
    const CrowdLook& Selected() const { return *selected_; }
    // Takes the price from the coin balance (G::dc()) and records the look as owned and worn, in
    // one store transaction. Changes nothing unless it says Bought.
    Purchase Buy(std::string_view id);
    // Wears an owned look; false for one not owned.
    bool Select(std::string_view id);

private:
    void ReadOwned();
    void ReadSelected();

    const LookCatalog& catalog_;
    std::vector<std::string> owned_; // as stored, unknown ids included
    const CrowdLook* selected_;
};
