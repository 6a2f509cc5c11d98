// Operations scheduled by name after a delay in game-clock seconds. They fire even on a hidden
// object or a disabled component, and are dropped once their component is destroyed.
#pragma once

#include "platform/object/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;

class InvokeScheduler {
public:
    void Schedule(Component& owner, std::function<void(Component&)> call, float delay, float interval,
                  std::string name);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    // Fires every due operation (never while the time scale is 0).
    void RunDue();
    size_t pendingCount() const;

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void(Component&)> call;
        double due;
        float interval; // < 0: once
        std::string name;
        uint64_t order;
        bool cancelled = false;
    };
    void MarkDone(Entry& e);

    // Done entries stay in place until they are half of the list: dropping them at every pass
    // moved every entry behind the first that fired.
    std::vector<Entry> entries_;
    size_t done_ = 0;
    std::vector<size_t> spareDue_; // RunDue's list of due entries (SpareBuffer.h)
    uint64_t nextOrder_ = 0;
};

} // namespace platform
