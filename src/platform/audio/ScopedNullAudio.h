#pragma once
// Test helper: installs a fresh NullAudioBackend with master volume 1 for the lifetime of this
// object, then puts the previous backend and master volume back, so a test reads exactly the
// sounds started inside its scope.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace engine {

class ScopedNullAudio {
public:
    explicit ScopedNullAudio(ChannelBudget budget = {});
    ~ScopedNullAudio();
    ScopedNullAudio(const ScopedNullAudio&) = delete;
    ScopedNullAudio& operator=(const ScopedNullAudio&) = delete;

    // The installed backend; owned by Audio, valid while this object lives.
    NullAudioBackend& Backend() { return *installed_; }

private:
    std::unique_ptr<AudioBackend> previous_;
    float previousMasterVolume_;
    NullAudioBackend* installed_;
};

}  // namespace engine
