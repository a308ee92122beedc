#pragma once
// Audio: the game's one sound output, reachable from anywhere: the backend in use, its mixer and
// the master volume. At process start it is a NullAudioBackend (silent, recording); the app calls
// OpenDevice once at start-up to get real sound. Main thread only.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

class Audio {
public:
    // Opens the sound device through SDL_mixer. When it cannot be opened (no device, a headless
    // machine) the silent null backend stays in place and one error line says why. True when a
    // device opened.
    static bool OpenDevice(ChannelBudget budget = {});

    // Makes `backend` the one in use and hands back the previous one. Sounds playing on the old
    // backend are not carried over, and every clip is loaded afresh by its next AudioClip::Load.
    // Null installs a NullAudioBackend.
    static std::unique_ptr<AudioBackend> Install(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    static AudioMixer& Mixer();

    // 0..1, scaling every sound; 0 silences everything without stopping it (the pause page and the
    // exit prompt do this). It carries over to a newly installed backend.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
};

}  // namespace engine
