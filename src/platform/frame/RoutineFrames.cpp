#include "platform/frame/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace platform::RoutineFrames {
namespace {

// Frames up to kGranule × kClasses bytes are kept, rounded up to a multiple of kGranule; a larger
// one is an ordinary allocation.
constexpr std::size_t kGranule = 64, kClasses = 64;

struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    bool gone = false; // the thread is ending: frames freed from here on go straight back

    ~FreeLists() {
        for (FreeFrame*& head : heads)
            while (head)
                ::operator delete(std::exchange(head, head->next));
        gone = true;
    }
};

thread_local FreeLists lists;

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

} // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || lists.gone) return ::operator new(size);
    if (FreeFrame* frame = lists.heads[c]) {
        lists.heads[c] = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || lists.gone) return ::operator delete(frame);
    lists.heads[c] = new (frame) FreeFrame{lists.heads[c]};
}

} // namespace platform::RoutineFrames
