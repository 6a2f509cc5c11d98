/*
 * Numbers component classes under a lock, so that threads asking for the same class get the same
 * number.
 */
#include "platform/object/ComponentKind.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace platform::detail {

uint32_t KindOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, uint32_t> kinds;
    const std::lock_guard lock(mutex);
    // The map's size before insertion is the new number: with two classes known, a third gets 2.
    return kinds.try_emplace(type, static_cast<uint32_t>(kinds.size())).first->second;
}

} // namespace platform::detail
