#pragma once
// The system's GL driver keeps some of its own memory to the end of the process (compiled shader variants, its
// code generator's tables). Where the leak checker of a sanitizer build runs, that memory is not the game's: GL
// work happens inside one of these, so that only our own leaks are reported.

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng::platform {

/// Call before the first context. The leak checker of a sanitizer build stops every thread at exit, and trips over
/// the software renderer's drawing threads if they are still running then: there, it draws on the calling thread.
inline void KeepDriverOnOneThread() {
#if defined(__SANITIZE_ADDRESS__)
    setenv("LP_NUM_THREADS", "0", 0);
#endif
}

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
