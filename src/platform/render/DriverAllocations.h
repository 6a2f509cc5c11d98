// Mesa keeps allocations (driver configuration, compiled shader variants) for the life of the
// process and unloads its driver at exit, so the leak checker of sanitizer builds would report them
// as the program's. Held while the GL driver works for us (window and context, shaders, drawing),
// it tells the checker to ignore what is allocated meanwhile. Does nothing in other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace platform
