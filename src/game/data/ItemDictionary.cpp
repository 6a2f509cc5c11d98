/*
 * Keeps the pairs in a vector searched from the front; Set overwrites in place or appends, so a
 * key occurs once.
 */
#include "data/ItemDictionary.h"

#include <algorithm>

namespace {

// A template so that the const Find and the changing Set share one search, each with its own
// iterator type.
template <class Entries> auto Locate(Entries& entries, std::string_view key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == key; });
}

} // namespace

const int* ItemDictionary::Find(std::string_view key) const {
    const auto it = Locate(entries_, key);
    // Points into the vector, so a later Set that appends may invalidate it.
    return it == entries_.end() ? nullptr : &it->second;
}

void ItemDictionary::Set(std::string_view key, int amount) {
    if (const auto it = Locate(entries_, key); it != entries_.end())
        it->second = amount;
    else
        entries_.emplace_back(key, amount);
}
