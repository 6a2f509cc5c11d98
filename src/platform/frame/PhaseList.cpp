#include "platform/frame/PhaseList.h"

#include "platform/object/GameObject.h"

#include <bit>

namespace platform {

void PhaseList::Add(Component& c) {
    const size_t i = entries_.size();
    entries_.push_back({&c, c.slot(), c.generation()});
    if (i % 64 == 0) marks_.push_back(0);
    c.phaseIndex_[which_] = static_cast<uint32_t>(i);
    Mark(i);
}

void PhaseList::Run(void (Component::*hook)()) {
    // Entries added by the hooks wait for the next pass; marks set by them count at once, as the
    // state they stand for would, so each word of marks is read again after every call.
    const size_t n = entries_.size();
    const size_t words = (n + 63) >> 6;
    for (size_t word = 0; word < words; ++word) {
        for (uint64_t bits = marks_[word]; bits;) {
            const unsigned bit = static_cast<unsigned>(std::countr_zero(bits));
            const size_t i = (word << 6) + bit;
            if (i >= n) return;
            const Entry e = entries_[i];
            Component* c = e.component;
            if (Object::Resolve(e.slot, e.generation) != c || !c->enabled() || !c->started_ ||
                !c->gameObject()->activeInHierarchy()) {
                Unmark(i);
            } else {
                (c->*hook)();
            }
            bits = bit == 63 ? 0 : marks_[word] & (~uint64_t{0} << (bit + 1));
        }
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
