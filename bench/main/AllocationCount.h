#pragma once
// Every bench program counts the heap allocations it makes (operator new, every form), so a
// benchmark can report how many a frame makes once it runs steadily.

#include <cstdint>

namespace bench {

// Allocations since the program started.
uint64_t AllocationCount();

}  // namespace bench
