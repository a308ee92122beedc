#pragma once
// Shared set-up of the audio tests: an engine on the manual clock (the null backend ends sounds by
// real time), a fresh null backend, a captured log, and an asset folder of its own where tests
// write the sound files they need.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ScopedNullAudio.h"
#include "platform/audio/SoundFiles.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/TempFolder.h"

namespace engine::testing {

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(ChannelBudget budget = {}) : audio(budget), previousRoot(AssetPath::Root()) {
        AssetPath::SetRoot(assets.Path());
        std::filesystem::create_directories(assets / "sounds");
    }
    ~AudioFixture() override { AssetPath::SetRoot(previousRoot); }

    // Writes a silent WAV of that length under the asset folder and loads it.
    AudioClip Wav(const std::string& name, double seconds) {
        WriteBytes(assets / name, WavBytes(seconds));
        return AudioClip::Load(name);
    }

    // A source on a new object, set up while the object is still off, then switched on.
    AudioSource& Source(const AudioClip& clip, bool loop = false, bool playOnAwake = false) {
        Object& object = engine.GetScene().CreateObject("speaker");
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        source.playOnAwake = playOnAwake;
        object.SetActive(true);
        return source;
    }

    NullAudioBackend& Device() { return audio.Backend(); }

    ScopedNullAudio audio;
    ScopedLogCapture log;
    TempFolder assets;
    std::filesystem::path previousRoot;
    Engine engine;  // last, so its objects go quiet before the backend is put back
};

}  // namespace engine::testing
