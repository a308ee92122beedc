/*
 * Opens the audio device, decodes files into chunks and plays them on mixer channels numbered from
 * 0 to just below the budget's total. Load wraps each chunk in a MixerClip, which Start recovers
 * from the plain ClipData by a dynamic cast. Volumes arrive as floats and pass through ToMixVolume
 * on their way to the mixer. An instance exists only once Open has succeeded, and its destructor
 * undoes those steps in reverse.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough that hits land with the contact

struct MixerClip : ClipData {
    Mix_Chunk* chunk = nullptr;
    // Mix_FreeChunk halts a channel still playing the chunk, so dropping the last reference to a
    // clip cuts its sound off.
    ~MixerClip() override { Mix_FreeChunk(chunk); }
};

// Adding a half rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90 and not 89. The
// clamp also matters because SDL_mixer takes a negative volume as a query and would change
// nothing.
int ToMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Seconds of sound in a chunk, in the device's own format.
double ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0;
    // 44100 frames of 2 channels at 2 bytes make 176400 bytes per second, so a chunk of 88200
    // bytes lasts 0.5 seconds.
    int bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? static_cast<double>(chunk.alen) / bytesPerSecond : 0.0;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(ChannelBudget budget, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // a missing decoder shows up as a clear error when an OGG loads
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        // No instance exists yet whose destructor could clean up, so the earlier steps are undone
        // here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(budget.Total());
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(budget));
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const ClipData> SdlMixerBackend::Load(const std::filesystem::path& file,
                                                      const std::string& name, std::string& error) {
    // Needs the open device, because the samples are converted to its format while loading;
    // ChunkSeconds relies on that.
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    auto clip = std::make_shared<MixerClip>();
    clip->chunk = chunk;
    clip->name = name;
    clip->seconds = ChunkSeconds(*chunk);
    return clip;
}

bool SdlMixerBackend::IsBusy(int channel) const {
    return channel >= 0 && channel < budget_.Total() && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::Start(int channel, const ClipData& clip, bool loop, float volume) {
    const auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!mixerClip || channel < 0 || channel >= budget_.Total()) return;  // a clip of another backend
    // Volume belongs to the channel and outlasts a sound, so it is set first; otherwise the new
    // sound would begin at the previous one's level.
    Mix_Volume(channel, ToMixVolume(volume));
    Mix_PlayChannel(channel, mixerClip->chunk, loop ? -1 : 0);
}

void SdlMixerBackend::Halt(int channel) {
    if (channel >= 0 && channel < budget_.Total()) Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < budget_.Total()) Mix_Volume(channel, ToMixVolume(volume));
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(ToMixVolume(volume));
}

}  // namespace engine
