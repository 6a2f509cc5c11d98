#include "platform/frame/PhaseList.h"

#include "platform/object/GameObject.h"

#include <algorithm>
#include <bit>

namespace platform {

void PhaseList::Add(Component& c) {
    const size_t i = entries_.size();
    entries_.push_back({&c, c.slot(), c.generation()});
    if (i % 64 == 0) marks_.push_back(0);
    c.phaseIndex_[which_] = static_cast<uint32_t>(i);
    Mark(i);
}

size_t PhaseList::NextMarked(size_t i, size_t n) const {
    if (i >= n) return n;
    size_t word = i >> 6;
    uint64_t bits = marks_[word] & (~uint64_t{0} << (i & 63));
    const size_t words = (n + 63) >> 6;
    while (!bits) {
        if (++word >= words) return n;
        bits = marks_[word];
    }
    return std::min(n, (word << 6) + static_cast<size_t>(std::countr_zero(bits)));
}

void PhaseList::Run(void (Component::*hook)()) {
    // Entries added by the hooks wait for the next pass; marks set by them count at once, as the
    // state they stand for would.
    const size_t n = entries_.size();
    for (size_t i = NextMarked(0, n); i < n; i = NextMarked(i + 1, n)) {
        const Entry e = entries_[i];
        Component* c = e.component;
        if (Object::Resolve(e.slot, e.generation) != c || !c->enabled() || !c->started_ ||
            !c->gameObject()->activeInHierarchy()) {
            Unmark(i);
            continue;
        }
        (c->*hook)();
    }
}

void PhaseList::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry e = entries_[i];
        if (Object::Resolve(e.slot, e.generation) != e.component) continue;
        const bool marked = Marked(i);
        entries_[kept] = e;
        e.component->phaseIndex_[which_] = static_cast<uint32_t>(kept);
        if (marked)
            Mark(kept);
        else
            Unmark(kept);
        ++kept;
    }
    entries_.resize(kept);
    marks_.resize((kept + 63) >> 6);
    if (kept % 64) marks_.back() &= ~(~uint64_t{0} << (kept % 64));
}

} // namespace platform
