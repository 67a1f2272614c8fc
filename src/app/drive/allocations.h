#pragma once
// Heap allocations counted by the driver's own operator new; other programs leave the count at zero.

#include <atomic>
#include <cstdint>

namespace app {

inline std::atomic<uint64_t> allocationCount{0};
/// Set by the program that counts.
inline bool allocationsCounted = false;

}  // namespace app
