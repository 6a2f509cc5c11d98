/*
 * Loads the owned and worn looks from the preferences and changes them through Buy and Select. The
 * constructor reads the owned ids before the selected one, since a stored selection counts only if
 * Owns agrees. Buy prepares the new list aside and takes it over only after SaveTogether reports
 * success; otherwise it puts the items in DataCenter back. The worn look is a pointer into the
 * catalogue, which must therefore outlive the closet.
 */
#include "data/LookCloset.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "data/StoredValues.h"
#include "platform/device/Prefs.h"
#include "platform/util/Log.h"

#include <algorithm>

using platform::PlayerPrefs;

namespace {

std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

// Throws the stored value out of the store into a file of the data folder, with a line saying why.
void RejectStored(std::string_view key, std::string_view why) {
    if (const auto stored = PlayerPrefs::GetStored(key)) StoredValues::Reject(key, *stored, why);
}

} // namespace

// The worn look starts as the default, so each early return of ReadSelected leaves a valid
// pointer.
LookCloset::LookCloset(const LookCatalog& catalog) : catalog_(catalog), selected_(&catalog.Default()) {
    ReadOwned();
    ReadSelected();
}

void LookCloset::ReadOwned() {
    const std::string text = PlayerPrefs::GetString(G::OWNED_LOOKS, "");
    std::vector<std::string> ids;
    for (size_t start = 0; start < text.size();) {
        // With no further comma, npos is cut to the text's length: "red,blue" gives the ranges 0
        // to 3 and 4 to 8, then start becomes 9 and the loop ends.
        const size_t comma = std::min(text.find(',', start), text.size());
        ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // A trailing comma adds no empty id in the loop, so it is tested by itself; "a,,b" and ",a" do
    // add one, which IsId refuses. One malformed id discards the whole list.
    if (!text.empty() && (text.back() == ',' || !std::all_of(ids.begin(), ids.end(), LookCatalog::IsId)))
        return RejectStored(G::OWNED_LOOKS,
                            "expected look ids separated by commas; only the first look is owned");
    for (const std::string& id : ids)
        if (!catalog_.Find(id))
            platform::Log::Warning("player store: '" + std::string(G::OWNED_LOOKS) + "' names the look '" +
                                   id + "', which " + LookCatalog::kResource +
                                   ".json does not offer; it stays owned but is not shown");
    owned_ = std::move(ids);
}

void LookCloset::ReadSelected() {
    const std::string id = PlayerPrefs::GetString(G::SELECTED_LOOK, "");
    if (id.empty()) return;
    if (!LookCatalog::IsId(id))
        return RejectStored(G::SELECTED_LOOK, "expected a look id; the crowd wears the first look");
    const CrowdLook* look = catalog_.Find(id);
    if (look && Owns(id)) {
        selected_ = look;
        return;
    }
    // Unlike a malformed value, this one is not rejected from the store, so it can apply again
    // once the look is both offered and owned.
    platform::Log::Error("player store: '" + std::string(G::SELECTED_LOOK) + "' names the look '" + id +
                         "', " +
                         (look ? "which the player does not own"
                               : "which " + std::string(LookCatalog::kResource) + ".json does not offer") +
                         "; the crowd wears '" + catalog_.Default().id + "'");
}

// The default look counts as owned without being listed, so an empty or rejected list still leaves
// one look to wear.
bool LookCloset::Owns(std::string_view id) const {
    return id == catalog_.Default().id || std::find(owned_.begin(), owned_.end(), id) != owned_.end();
}

LookCloset::Purchase LookCloset::Buy(std::string_view id) {
    const CrowdLook* look = catalog_.Find(id);
    if (!look) return Purchase::UnknownLook;
    if (Owns(id)) return Purchase::AlreadyOwned;
    DataCenter& dc = G::dc();
    if (!dc.HasEnoughMoney(look->price)) return Purchase::NotEnoughMoney;
    const ItemDictionary before = dc.items;
    dc.UseMoney(look->price);
    // A copy, because the text to save must already contain the new id while owned_ may change
    // only after the save.
    std::vector<std::string> owned = owned_;
    owned.push_back(look->id);
    const bool saved = dc.SaveTogether([&] {
        PlayerPrefs::SetString(G::OWNED_LOOKS, Joined(owned));
        PlayerPrefs::SetString(G::SELECTED_LOOK, look->id);
    });
    if (!saved) {
        dc.items = before;
        return Purchase::NotSaved;
    }
    owned_ = std::move(owned);
    selected_ = look;
    return Purchase::Bought;
}

bool LookCloset::Select(std::string_view id) {
    const CrowdLook* look = catalog_.Find(id);
    // An id that is owned but missing from the catalogue is refused too, as there is no look to
    // point to.
    if (!look || !Owns(id)) return false;
    PlayerPrefs::SetString(G::SELECTED_LOOK, look->id);
    selected_ = look;
    return true;
}
