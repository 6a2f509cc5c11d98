/*
 * Keeps item amounts in memory and moves them to and from one preference text. Money is an
 * ordinary item under a fixed key, with its own rule that AddMoney and loading keep it from going
 * below 0. Changes to amounts stay in memory until Save or SaveTogether writes them. Load takes
 * the configuration first and the items after it, whether or not the configuration could be read.
 */
#include "data/DataCenter.h"

#include "data/DataManager.h"
#include "data/G.h"
#include "data/StoredValues.h"
#include "data/TransformDictionary.h"
#include "platform/device/Prefs.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

// Amounts stop at the int limits instead of wrapping round to a negative balance.
int ClampToInt(int64_t amount) {
    // The sum must already be 64 bits wide when it arrives: 2147483647 + 1 comes in as 2147483648
    // and leaves as 2147483647.
    return static_cast<int>(std::clamp<int64_t>(amount, INT_MIN, INT_MAX));
}

} // namespace

bool DataCenter::HasEnoughItems(std::string_view itemKey, int targetAmount) const {
    return GetItemAmount(itemKey) >= targetAmount;
}

int DataCenter::GetItemAmount(std::string_view itemKey) const {
    const int* amount = items.Find(itemKey);
    return amount ? *amount : 0;
}

bool DataCenter::UseItem(std::string_view itemKey, int amount) {
    const int current = GetItemAmount(itemKey);
    if (current < amount) return false;
    // The check above keeps the result from going negative. A negative amount passes it and raises
    // the holding, which is why the upper limit matters here too.
    items.Set(itemKey, ClampToInt(int64_t{current} - amount));
    return true;
}

void DataCenter::AddItem(std::string_view itemKey, int amount) {
    items.Set(itemKey, ClampToInt(int64_t{GetItemAmount(itemKey)} + amount));
}

bool DataCenter::HasEnoughMoney(int amount) const {
    return HasEnoughItems(G::MONEY, amount);
}

int DataCenter::GetMoney() const {
    return GetItemAmount(G::MONEY);
}

void DataCenter::AddMoney(int amount) {
    // Adding -50 to a balance of 30 gives 0, whereas AddItem would store -20.
    items.Set(G::MONEY, std::max(0, ClampToInt(int64_t{GetMoney()} + amount)));
}

void DataCenter::UseMoney(int amount) {
    // The result is dropped, so a caller that must know whether the coins were there asks
    // HasEnoughMoney first.
    UseItem(G::MONEY, amount);
}

void DataCenter::Save() {
    TransformDictionary::Write(items, savedText_);
    platform::PlayerPrefs::SetString(G::DATA_CENTER, savedText_);
    platform::PlayerPrefs::Save();
}

bool DataCenter::SaveTogether(const std::function<void()>& writes) {
    // The text is made before `writes` runs, so a change that `writes` makes to items is not part
    // of this save.
    TransformDictionary::Write(items, savedText_);
    const bool saved = platform::PlayerPrefs::WriteTogether([&] {
        platform::PlayerPrefs::SetString(G::DATA_CENTER, savedText_);
        writes();
    });
    platform::PlayerPrefs::Save();
    return saved;
}

bool DataCenter::Load() {
    std::optional<GameData> config = DataManager::GetInstance().ReadObject<GameData>("game_data");
    if (config) {
        gd = std::move(*config);
        gd.Init();
        hasConfig_ = true;
    }
    StoredValues::CheckAll();
    LoadItems();
    // Moving the record out leaves the optional engaged, so this still tells whether the read
    // succeeded. The result says nothing about the items.
    return config.has_value();
}

void DataCenter::LoadItems() {
    const std::string text = platform::PlayerPrefs::GetString(G::DATA_CENTER, "");
    // With nothing saved, items keeps what it holds in memory.
    if (text.empty()) return;
    ParseResult<TransformDictionary> saved = TransformDictionary::Parse(text);
    if (saved.value) {
        items = saved.value->ToDictionary();
        if (GetMoney() >= 0) return;
        // Money is never negative: the balance starts at 0 and the text that said otherwise is kept.
        items.Set(G::MONEY, 0);
        std::filesystem::path kept;
        std::string problem;
        const std::string what = "data_center: a negative Money; the balance starts at 0";
        if (StoredValues::Keep(G::DATA_CENTER, text, ".json", kept, problem))
            platform::Log::Error(what + " and the saved text is kept in " + kept.string());
        else
            platform::Log::Error(what + " (the saved text could not be kept aside: " + problem + ")");
        return;
    }
    items = ItemDictionary{};
    std::filesystem::path kept;
    std::string problem;
    if (StoredValues::Keep(G::DATA_CENTER, text, ".json", kept, problem)) {
        platform::Log::Error(saved.error + "; the balance starts empty and the rejected text is kept in " +
                             kept.string());
        // Left in place, it would be kept aside again at every load.
        platform::PlayerPrefs::DeleteKey(G::DATA_CENTER);
    } else {
        platform::Log::Error(saved.error + "; the balance starts empty and the rejected text stays under \"" +
                             std::string(G::DATA_CENTER) +
                             "\" until the next save, as it could not be kept aside (" + problem + ")");
    }
}
