#pragma once
// Generation-checked identities for objects and components. Every live Object and Component holds
// one slot of the process-wide table; freeing a slot bumps its generation, so any handle taken
// earlier reads as dead from then on, even if the slot is reused.

#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
};

class HandleTable {
public:
    // Inline: every Ref read asks for the table (a contact's colliders, a touching pair's).
    static HandleTable& Instance() {
        static HandleTable table;
        return table;
    }

    HandleId Acquire(void* owner);
    void Release(HandleId id);
    // The owner registered under id, or null once that slot was released.
    void* Resolve(HandleId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.owner : nullptr;
    }

private:
    struct Slot {
        void* owner = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at. Not copyable: an identity is one slot.
class Identity {
public:
    Identity() : id_(HandleTable::Instance().Acquire(this)) {}
    virtual ~Identity() { HandleTable::Instance().Release(id_); }
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    HandleId Id() const { return id_; }

private:
    HandleId id_;
};

}  // namespace engine
