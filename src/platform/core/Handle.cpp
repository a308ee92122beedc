/*
 * Reuses the most recently freed slot before growing the table, so {0, 1} once released comes back
 * as {0, 2}.
 */
#include "platform/core/Handle.h"

namespace engine {

HandleId HandleTable::Acquire(void* owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].owner = owner;
    return {index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
    // A stale or repeated release stops here; otherwise the index would enter the free list twice
    // and two owners would share a slot.
    if (Resolve(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.owner = nullptr;
    // Skip 0 on wrap-around: it is the "never live" generation.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
}

}  // namespace engine
