// The player store: the configuration (gd, replaced at every Load) and the item amounts (items; the
// coin balance is the item "Money"), saved as the "data_center" preference. One per application,
// reached as G::dc(); it survives scene loads. Item operations never save by themselves.
#pragma once

#include "data/GameData.h"
#include "data/ItemDictionary.h"

#include <functional>
#include <string>
#include <string_view>

class DataCenter {
public:
    GameData gd;
    ItemDictionary items;

    bool HasEnoughItems(std::string_view itemKey, int targetAmount) const;
    // 0 for an absent key.
    int GetItemAmount(std::string_view itemKey) const;
    // False, changing nothing, when the amount held is less than `amount`.
    bool UseItem(std::string_view itemKey, int amount);
    void AddItem(std::string_view itemKey, int amount);

    bool HasEnoughMoney(int amount) const;
    int GetMoney() const;
    void AddMoney(int amount);
    // Does nothing when the balance is too small.
    void UseMoney(int amount);

    // Writes items to the preferences store and flushes it to disk.
    void Save();
    // Save, with `writes` (other preferences that change with the items, such as what the coins
    // bought) in the same store transaction: a crash keeps all or none. False, with nothing written,
    // when the store refused; items are then as they were in memory, and the caller restores them.
    bool SaveTogether(const std::function<void()>& writes);
    // Re-reads "game_data" into gd and the saved items into items. False when the configuration could
    // not be read (an error line says why): gd then keeps the last good configuration. A saved text
    // that cannot be read leaves an empty balance and is kept aside in a file of the data folder.
    bool Load();
    // True once a configuration has been read; the game cannot start without one.
    bool hasConfig() const { return hasConfig_; }

private:
    void LoadItems();

    bool hasConfig_ = false;
    std::string savedText_; // the last saved form of items, its room kept for the next save
};
