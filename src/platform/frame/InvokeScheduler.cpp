/*
 * Keeps delayed calls in one list and fires those whose due time on the game clock has come.
 * Scheduling appends and cancelling only sets a flag; RunDue alone erases, after its calls have
 * returned, so positions in the list hold while those calls schedule or cancel others.
 */
#include "platform/frame/InvokeScheduler.h"

#include "platform/frame/Engine.h"
#include "platform/object/Component.h"
#include "platform/util/SpareBuffer.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void InvokeScheduler::Schedule(Component& owner, std::function<void(Component&)> call, float delay,
                               float interval, std::string name) {
    const double now = Engine::Current().time().frameTime;
    entries_.push_back(Entry{Ref<Component>(&owner), &owner, std::move(call), now + std::max(0.0f, delay),
                             interval, std::move(name), nextOrder_++});
}

void InvokeScheduler::MarkDone(Entry& e) {
    if (e.cancelled) return;
    e.cancelled = true;
    ++done_;
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.ownerKey == &owner && e.name == name) MarkDone(e);
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.ownerKey == &owner) MarkDone(e);
}

size_t InvokeScheduler::pendingCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.cancelled && e.owner; }));
}

// ownerKey is a bare address that a later component could come to occupy, so the Ref has to be
// alive as well.
bool InvokeScheduler::IsScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.ownerKey == &owner && e.name == name && e.owner;
    });
}

void InvokeScheduler::RunDue() {
    const Time::State& t = Engine::Current().time();
    if (t.timeScale > 0) {
        // Earliest due first, then in the order they were asked for; operations scheduled while
        // firing wait for the next pass.
        std::vector<size_t> due = TakeSpare(spareDue_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].cancelled && entries_[i].due <= t.frameTime + kTimeEpsilon) due.push_back(i);
        std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            const Entry &x = entries_[a], &y = entries_[b];
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        for (size_t i : due) {
            // A call fired earlier in this pass may have cancelled this one.
            if (entries_[i].cancelled) continue;
            Component* owner = entries_[i].owner.get();
            if (!owner) {
                MarkDone(entries_[i]);
                continue;
            }
            // A one-shot is marked before its call, so the call finds the name free and can
            // schedule it again. A repeat counts on from its due time: due at 1.0 with interval
            // 0.5 and fired at 1.02, it is next due at 1.5, not 1.52.
            if (entries_[i].interval < 0)
                MarkDone(entries_[i]);
            else
                entries_[i].due += std::max(entries_[i].interval, 1e-4f);
            auto call = entries_[i].call; // the entry may move while it runs
            call(*owner);
        }
        GiveBackSpare(spareDue_, due);
    }
    // Of 10 entries, 5 done ones stay and a sixth triggers the sweep. It also drops entries of
    // destroyed owners that done_ has not counted yet.
    if (done_ * 2 <= entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.owner; });
    done_ = 0;
}

} // namespace platform
