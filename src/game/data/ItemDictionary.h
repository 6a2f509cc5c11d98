// Item amounts by key, enumerated in the order the keys were first added: the saved text lists the
// pairs in that order, so it must not depend on hashing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemDictionary {
public:
    using Entry = std::pair<std::string, int>;

    // The amount under key, or nullptr when the key is absent.
    const int* Find(std::string_view key) const;
    // Replaces the amount of a present key in place; appends a new key at the end.
    void Set(std::string_view key, int amount);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    bool operator==(const ItemDictionary&) const = default;

private:
    // Linear search: the game keeps a handful of items at most.
    std::vector<Entry> entries_;
};
