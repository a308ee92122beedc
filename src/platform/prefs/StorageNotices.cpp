/*
 * Queues notices in one static state, built on first use, and drops those that would not change
 * whether saving is being refused.
 */
#include "platform/prefs/StorageNotices.h"

#include <utility>

namespace engine {

StorageNotices::State& StorageNotices::Current() {
    static State state;
    return state;
}

void StorageNotices::Report(StorageNotice notice) {
    State& state = Current();
    switch (notice) {
        case StorageNotice::SaveRefused:
            if (state.refusing) return;
            state.refusing = true;
            break;
        case StorageNotice::SavingResumed:
            if (!state.refusing) return;
            state.refusing = false;
            break;
        // Sets the flag without testing it, so a SaveRefused that follows is dropped while a later
        // SavingResumed still gets through.
        case StorageNotice::StorageUnavailable:
            state.refusing = true;
            break;
        case StorageNotice::DamagedFileSetAside:
            break;
    }
    state.pending.push_back(notice);
}

std::vector<StorageNotice> StorageNotices::Take() {
    return std::exchange(Current().pending, {});
}

void StorageNotices::Reset() {
    Current() = State{};
}

}  // namespace engine
