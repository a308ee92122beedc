#pragma once
// StorageNotices: what the player must be told about saved progress, so that no loss is hidden in
// a log. The stores report here whenever something happens, before the game is up included (the
// preferences file opens at start-up); the game takes the notices each frame and says them on
// screen. A refusal is reported once, until saving works again; saving that works again after a
// refusal is reported too, so the player knows the progress is safe.

#include <vector>

namespace engine {

enum class StorageNotice {
    SaveRefused,          // a save did not reach the device's storage; it is tried again
    SavingResumed,        // after a refusal, everything kept meanwhile reached storage
    StorageUnavailable,   // no storage at start: this run keeps its progress in memory only
    DamagedFileSetAside,  // the saved file could not be read; it was set aside, play starts afresh
};

class StorageNotices {
public:
    static void Report(StorageNotice notice);
    // The notices reported since the last call, oldest first.
    static std::vector<StorageNotice> Take();
    // Forgets the notices and the refusal (a fresh run, or a test).
    static void Reset();

private:
    struct State {
        std::vector<StorageNotice> pending;
        bool refusing = false;  // a refusal or missing storage was reported and nothing saved since
    };
    static State& Current();
};

}  // namespace engine
