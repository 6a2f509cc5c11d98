/*
 * Gives an Object a slot in a process-wide table and remembers the slot's generation. Destruction
 * raises the generation before freeing the slot, so an old pair stops matching: a slot at 1 serves
 * its next object as 2.
 */
#include "platform/Object.h"

namespace platform {

std::vector<Object::Entry>& Object::Slots() {
    static std::vector<Entry> slots;
    return slots;
}

std::vector<uint32_t>& Object::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({this, 1});
    } else {
        slot_ = free.back();
        free.pop_back();
        slots[slot_].object = this;
    }
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    Entry& e = Slots()[slot_];
    e.object = nullptr;
    ++e.generation;
    FreeSlots().push_back(slot_);
}

} // namespace platform
