// "Is this component a T?" answered once for each pair of a component's own class and T, then read
// from a table. GetComponent runs in per-frame paths (the interface's pointer test walks every
// widget), where a dynamic_cast per component passed walks the class hierarchy and compares type
// names. Each class gets a small number, its kind, when its first component is attached.
#pragma once

#include "platform/object/Component.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace detail {

// Kinds past the table's end (a program with more component classes than this) fall back to
// dynamic_cast.
constexpr uint32_t kKindTableSize = 1024;

// The kind of a component class, numbered from 0 in order of first use; thread-safe.
uint32_t KindOf(const std::type_info& type);

} // namespace detail

template <class T> T* ComponentAs(Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return &c; // every component is one
    } else {
        // 0: not asked yet, 1: not a T, 2: a T. Every thread computes the same answers, so racing
        // writers store the same value.
        static std::array<std::atomic<uint8_t>, detail::kKindTableSize> answers{};
        const uint32_t kind = c.kind();
        if (kind >= detail::kKindTableSize) return dynamic_cast<T*>(&c);
        uint8_t answer = answers[kind].load(std::memory_order_relaxed);
        if (answer == 0) {
            answer = dynamic_cast<T*>(&c) ? 2 : 1;
            answers[kind].store(answer, std::memory_order_relaxed);
        }
        if (answer == 1) return nullptr;
        // An interface the component implements besides Component needs the cast to find it.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&c);
        else
            return dynamic_cast<T*>(&c);
    }
}

} // namespace platform
