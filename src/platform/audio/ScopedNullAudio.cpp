/*
 * Swaps the global audio backend and master volume on construction and swaps them back on
 * destruction, so nested scopes must end in reverse order.
 */
#include "platform/audio/ScopedNullAudio.h"

#include "platform/audio/Audio.h"

namespace engine {

ScopedNullAudio::ScopedNullAudio(ChannelBudget budget) : previousMasterVolume_(Audio::MasterVolume()) {
    auto backend = std::make_unique<NullAudioBackend>(budget);
    // Taken before the move below, which leaves backend null.
    installed_ = backend.get();
    Audio::SetMasterVolume(1.0f);
    previous_ = Audio::Install(std::move(backend));
}

ScopedNullAudio::~ScopedNullAudio() {
    Audio::Install(std::move(previous_));
    Audio::SetMasterVolume(previousMasterVolume_);
}

}  // namespace engine
