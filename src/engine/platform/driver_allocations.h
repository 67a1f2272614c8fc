#pragma once
// The system's GL driver keeps some of its own memory to the end of the process (compiled shader variants, its
// code generator's tables). Where the leak checker of a sanitizer build runs, that memory is not the game's: GL
// work happens inside one of these, so that only our own leaks are reported.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng::platform {

class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace eng::platform
