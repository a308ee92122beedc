/*
 * Checks how the mixer hands out channels and tells one playing sound from another. Each test
 * plays clips through a mixer built on the fixture's null backend and keeps the Voice that Play
 * returns, the handle for later calls. A voice can outlive its sound, so the tests use old, empty
 * and made-up voices and check that the sound now playing is untouched.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioMixer.h"

namespace engine {
namespace {

class AudioMixerTest : public testing::AudioFixture {
protected:
    // The base is built first, so Device() is ready when the mixer takes it. One channel of each
    // kind makes reuse and exhaustion easy to force.
    AudioMixerTest() : AudioFixture(ChannelBudget{1, 1}), mixer(Device()) {}
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, StoppingASoundThatEndedLeavesTheNextOneOnItsChannelAlone) {
    AudioClip shortHit = Wav("sounds/short.wav", 0.1);
    AudioClip longHit = Wav("sounds/long.wav", 2.0);
    Voice first = mixer.Play(*shortHit.Data(), VoiceKind::OneShot, false, 1.0f);
    // Ten frames of 1/60 s are about 0.17 s, past the 0.1 s clip.
    engine.RunFrames(10);
    EXPECT_FALSE(mixer.IsPlaying(first));

    Voice second = mixer.Play(*longHit.Data(), VoiceKind::OneShot, false, 1.0f);
    ASSERT_EQ(second.channel, first.channel);  // the only one-shot channel, reused
    // Both voices carry the same channel number, so a check of the channel alone would halt or
    // mute the second sound.
    mixer.Stop(first);
    mixer.SetVolume(first, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_FLOAT_EQ(Device().AudibleVolume(second.channel), 1.0f);
}

TEST_F(AudioMixerTest, EachKindDrawsOnItsOwnChannels) {
    AudioClip hit = Wav("sounds/hit.wav", 1.0);
    EXPECT_EQ(mixer.FreeChannels(VoiceKind::Source), 1);
    EXPECT_EQ(mixer.FreeChannels(VoiceKind::OneShot), 1);
    EXPECT_TRUE(mixer.Play(*hit.Data(), VoiceKind::OneShot, false, 1.0f).Valid());
    EXPECT_FALSE(mixer.Play(*hit.Data(), VoiceKind::OneShot, false, 1.0f).Valid());
    EXPECT_EQ(mixer.FreeChannels(VoiceKind::OneShot), 0);
    Voice music = mixer.Play(*hit.Data(), VoiceKind::Source, true, 2.0f);
    // Source channels are numbered first, so the one-shot already playing does not shift this.
    EXPECT_EQ(music.channel, 0);
    EXPECT_FLOAT_EQ(Device().AudibleVolume(music.channel), 1.0f);  // volumes are clamped to 0..1
}

TEST_F(AudioMixerTest, InvalidVoiceIsNeverPlayingAndStopsNothing) {
    AudioClip hit = Wav("sounds/hit.wav", 1.0);
    Voice playing = mixer.Play(*hit.Data(), VoiceKind::Source, false, 1.0f);
    Voice none;
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(mixer.IsPlaying(none));
    mixer.Stop(none);
    // Channel 99 is far beyond the two that exist, so the number must be checked before use.
    mixer.Stop(Voice{99, 12345});
    EXPECT_TRUE(mixer.IsPlaying(playing));
}

}  // namespace
}  // namespace engine
