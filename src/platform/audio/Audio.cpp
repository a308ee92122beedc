/*
 * Keeps the backend, its mixer and the master volume in one function-local state that the static
 * calls share. OpenDevice passes a real device to Install, which replaces backend and mixer
 * together. A reference taken from Mixer() dies at the next Install, so it should not be kept.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    // Declared after backend because it is built from it, and so destroyed before it.
    std::unique_ptr<AudioMixer> mixer = std::make_unique<AudioMixer>(*backend);
    float masterVolume = 1.0f;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

bool Audio::OpenDevice(ChannelBudget budget) {
    std::string error;
    std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(budget, error);
    if (!device) {
        Log::Error("Audio: no sound device (" + error + "), playing silently");
        return false;
    }
    Install(std::move(device));
    return true;
}

std::unique_ptr<AudioBackend> Audio::Install(std::unique_ptr<AudioBackend> backend) {
    State& state = GetState();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    backend->SetMasterVolume(state.masterVolume);
    AudioClip::ForgetAll();  // clips are decoded per backend
    // Built before the swap, while `backend` still names the new device; swapping the pointers
    // does not move the object the mixer refers to.
    state.mixer = std::make_unique<AudioMixer>(*backend);
    std::swap(state.backend, backend);
    return backend;
}

AudioBackend& Audio::Backend() {
    return *GetState().backend;
}

AudioMixer& Audio::Mixer() {
    return *GetState().mixer;
}

void Audio::SetMasterVolume(float volume) {
    State& state = GetState();
    state.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    state.backend->SetMasterVolume(state.masterVolume);
}

float Audio::MasterVolume() {
    return GetState().masterVolume;
}

}  // namespace engine
