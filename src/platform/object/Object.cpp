#include "platform/object/Object.h"

namespace platform {

Object::Object() {
    auto& slots = slots_;
    auto& free = freeSlots_;
    if (free.empty()) {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({this, 1});
        // Room for every slot to be freed, so that destroying never allocates.
        if (free.capacity() < slots.capacity()) free.reserve(slots.capacity());
    } else {
        slot_ = free.back();
        free.pop_back();
        slots[slot_].object = this;
    }
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    Entry& e = slots_[slot_];
    e.object = nullptr;
    ++e.generation;
    freeSlots_.push_back(slot_);
}

} // namespace platform
