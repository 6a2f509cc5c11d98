// Lookup by 1-based position in a configuration table where every position past the end means the
// last entry (bosses, upgrade levels).
#pragma once

#include <algorithm>
#include <vector>

template <class Entry> Entry ClampedEntry(const std::vector<Entry>& table, int position) {
    if (table.empty()) return Entry{};
    const int last = static_cast<int>(table.size());
    return table[std::clamp(position, 1, last) - 1];
}
