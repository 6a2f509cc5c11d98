// A weak reference to an object through one of its interfaces: how a lower layer holds a component
// of a higher one without knowing its class. Reads empty once the object is destroyed, like Ref.
// The interface must be polymorphic and implemented by an Object (a component).
#pragma once

#include "platform/object/Object.h"

#include <cstddef>

namespace platform {

template <class I> class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // The cross-cast happens once, here; get() afterwards only asks whether the object lives.
    InterfaceRef(I* target) : object_(target ? dynamic_cast<Object*>(target) : nullptr), target_(target) {}

    I* get() const { return object_ ? target_ : nullptr; }
    I* operator->() const { return get(); }
    I& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Object> object_;
    I* target_ = nullptr;
};

} // namespace platform
