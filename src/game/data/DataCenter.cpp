#include "data/DataCenter.h"

#include "data/DataManager.h"
#include "data/G.h"
#include "data/TransformDictionary.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Amounts stop at the int limits instead of wrapping round to a negative balance.
int ClampToInt(int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(amount, INT_MIN, INT_MAX));
}

// Writes a saved text that could not be read to a new file of the data folder, so the next Save
// cannot lose it. The file's path, or the reason it could not be written.
bool KeepRejectedText(const std::string& text, std::filesystem::path& kept, std::string& problem) {
    const std::filesystem::path folder = platform::Application::Current().dataDir();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = "data_center.rejected-" + std::to_string(platform::Clock::NowUnixMillis());
    for (int n = 0; n < 100; ++n) {
        kept = folder / (stem + (n == 0 ? "" : "-" + std::to_string(n)) + ".json");
        // "x": never replaces an earlier rejected text.
        std::FILE* file = std::fopen(kept.c_str(), "wx");
        if (!file) {
            if (errno == EEXIST) continue;
            problem = kept.string() + ": " + std::strerror(errno);
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (std::fclose(file) == 0 && written) return true;
        problem = kept.string() + ": write failed";
        std::filesystem::remove(kept, ec);
        return false;
    }
    problem = "no free file name for " + (folder / stem).string();
    return false;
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
    AddItem(G::MONEY, amount);
}

void DataCenter::UseMoney(int amount) {
    UseItem(G::MONEY, amount);
}

void DataCenter::Save() {
    platform::PlayerPrefs::SetString(G::DATA_CENTER, TransformDictionary(items).ToJson());
    platform::PlayerPrefs::Save();
}

bool DataCenter::Load() {
    std::optional<GameData> config = DataManager::GetInstance().ReadObject<GameData>("game_data");
    if (config) {
        gd = std::move(*config);
        gd.Init();
        hasConfig_ = true;
    }
    LoadItems();
    return config.has_value();
}

void DataCenter::LoadItems() {
    const std::string text = platform::PlayerPrefs::GetString(G::DATA_CENTER, "");
    if (text.empty()) return;
    ParseResult<TransformDictionary> saved = TransformDictionary::Parse(text);
    if (saved.value) {
        items = saved.value->ToDictionary();
        return;
    }
    items = ItemDictionary{};
    std::filesystem::path kept;
    std::string problem;
    if (KeepRejectedText(text, kept, problem)) {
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
