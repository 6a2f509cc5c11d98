// The one object of the application that answers interface I right now. A component of a higher
// box takes the seat (the game manager, the audio player), a lower box asks Get(). The seat reads
// empty once its holder is destroyed; a holder that leaves gives it up only if it still holds it.
#pragma once

#include "platform/object/Application.h"
#include "platform/object/InterfaceRef.h"

template <class I> class Seat {
public:
    static I* Get() {
        platform::Application* app = platform::Application::CurrentOrNull();
        Slot* slot = app ? app->Find<Slot>() : nullptr;
        return slot ? slot->holder.get() : nullptr;
    }
    static void Take(I* holder) { platform::Application::Current().Get<Slot>().holder = holder; }
    static void Leave(I* holder) {
        if (Get() == holder) platform::Application::Current().Get<Slot>().holder = nullptr;
    }

private:
    struct Slot {
        platform::InterfaceRef<I> holder;
    };
};
