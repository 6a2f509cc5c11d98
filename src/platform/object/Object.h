// Base of everything that can be referred to across frames (game objects and components), and
// Ref<T>, the weak reference that reads empty once its target has been destroyed. The slot
// registry is the only place that knows whether an object still lives: a slot's generation moves
// on when its object is deleted, so stale references never dangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Slots handed out so far: every living object's slot is below it.
    static size_t SlotCount() { return slots_.size(); }
    // The living object in a slot of the given generation, or nullptr.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slots_.size()) return nullptr;
        const Entry& e = slots_[slot];
        return e.generation == generation ? e.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // Main-thread only, like everything that touches objects.
    static inline std::vector<Entry> slots_;
    static inline std::vector<uint32_t> freeSlots_;

    uint32_t slot_;
    uint32_t generation_;
};

template <class T> class Ref {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            slot_ = o->slot();
            generation_ = o->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {
        if (!other.get()) {
            slot_ = other.slot_;
            generation_ = other.generation_;
        }
    }

    T* get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // A dead reference equals the null reference; two different dead references are not equal.
    template <class U> bool operator==(const Ref<U>& other) const {
        if (slot_ == other.slot_ && generation_ == other.generation_) return true;
        if (slot_ == kNoSlot) return other.get() == nullptr;
        if (other.slot_ == kNoSlot) return get() == nullptr;
        return false;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* target) const { return get() == target; }

    // The reference as a U when its target is one (checked).
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <class U> friend class Ref;
    uint32_t slot_ = kNoSlot;
    uint32_t generation_ = 0;
};

} // namespace platform
