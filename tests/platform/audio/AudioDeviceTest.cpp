// The real device through SDL_mixer, on SDL's dummy audio driver, and the fallback when no
// device can be opened.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/SdlMixerBackend.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // Null from getenv means the variable was not set, so previous_ stays empty and the
        // destructor unsets it instead of leaving an empty value. The old text is copied because
        // the setenv below may overwrite the storage that getenv returned.
        if (const char* old = getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> previous_;
};

class AudioDeviceTest : public testing::AudioFixture {};

TEST_F(AudioDeviceTest, DeviceThatCannotOpenLeavesTheNullBackendWithOneErrorLine) {
    // Must be in place before the device is opened, since SDL reads the variable when its audio
    // starts.
    ScopedAudioDriver driver("no-such-driver");
    EXPECT_FALSE(Audio::OpenDevice());
    // Compared by address: the failed open must leave the very backend the fixture installed, not
    // another null one.
    EXPECT_EQ(&Audio::Backend(), &Device());
    ASSERT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_EQ(log.Sink().Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Sink().Lines()[0].text, HasSubstr("Audio: no sound device ("));
}

TEST_F(AudioDeviceTest, SdlMixerPlaysAndStopsOnTheDummyDriver) {
    ScopedAudioDriver driver("dummy");
    testing::WriteBytes(assets / "sounds/hit.wav", testing::WavBytes(1.0, 22050));
    std::string error;
    // Two source channels and four one-shot channels make six, numbered 0 to 5. Channel 3 below is
    // therefore valid, while -1 and 6 lie just outside either end and must read as not busy. The
    // clip is declared after the device, so it is freed first.
    std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(ChannelBudget{2, 4}, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->Budget().Total(), 6);

    auto clip = device->Load(assets / "sounds/hit.wav", "sounds/hit.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->seconds, 1.0, 0.01);
    device->Start(3, *clip, /*loop=*/true, 0.5f);
    EXPECT_TRUE(device->IsBusy(3));
    EXPECT_FALSE(device->IsBusy(2));
    device->SetVolume(3, 0.25f);
    device->SetMasterVolume(0.0f);
    EXPECT_TRUE(device->IsBusy(3));  // silenced, not stopped
    device->Halt(3);
    EXPECT_FALSE(device->IsBusy(3));
    EXPECT_FALSE(device->IsBusy(-1));
    EXPECT_FALSE(device->IsBusy(6));

    // Carries the RIFF and WAVE marks, but the four bytes after them are too few for a chunk
    // header, which takes eight. Load must answer with null and a message.
    testing::WriteBytes(assets / "sounds/broken.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(device->Load(assets / "sounds/broken.wav", "sounds/broken.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioDeviceTest, OpenedDeviceServesSourcesAndSurvivesItsClips) {
    ScopedAudioDriver driver("dummy");
    ASSERT_TRUE(Audio::OpenDevice());
    EXPECT_TRUE(log.Sink().Lines().empty());
    AudioSource& music = Source(Wav("sounds/music.wav", 2.0), /*loop=*/true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());

    AudioClip kept = music.clip;
    // Install hands back the backend it replaces. The result is dropped here, so the device is
    // destroyed at once, while the driver variable is still set.
    Audio::Install(nullptr);  // closes the device; `kept` frees its sound afterwards
    EXPECT_FALSE(kept.IsSilent());
}

}  // namespace
}  // namespace engine
