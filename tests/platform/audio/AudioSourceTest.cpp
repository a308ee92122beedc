/*
 * Drives audio sources through the frames of a real engine and reads the result from the null
 * backend. The backend keeps two views that the tests compare: what sounds now, and everything
 * ever started, which shows restarts and dropped sounds. Time passes only through RunFrames, at
 * 1/60 s a frame, so clip lengths are chosen to fall clearly before or after a frame count. The
 * later tests cover volume, the registered methods and the limit on channels.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::AudioFixture {};

TEST_F(AudioSourceTest, PlayStartsTheClipAndStopEndsIt) {
    AudioSource& source = Source(Wav("sounds/music.wav", 2.0), /*loop=*/true);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(Device().Playing().size(), 1u);
    EXPECT_EQ(Device().Playing()[0].clip, "sounds/music.wav");
    EXPECT_TRUE(Device().Playing()[0].loop);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Device().Playing().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsRatherThanLayering) {
    AudioSource& source = Source(Wav("sounds/click.wav", 0.5));
    source.Play();
    // About 0.17 s of the 0.5 s clip has passed, so the first start is still sounding when Play
    // comes again. Two starts with one sound playing show that the old one was stopped.
    engine.RunFrames(10);
    source.Play();
    EXPECT_EQ(Device().Started().size(), 2u);
    EXPECT_EQ(Device().PlayingCount("sounds/click.wav"), 1);
}

TEST_F(AudioSourceTest, ClipThatIsNotLoopedEndsAfterItsLength) {
    AudioSource& source = Source(Wav("sounds/click.wav", 0.5));
    source.Play();
    // 29 frames are 0.483 s and 31 are 0.517 s, on either side of the 0.5 s length. Frame 30 would
    // land on the end itself, where rounding decides, so it is not tested.
    engine.RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithEachOtherAndWithTheClip) {
    AudioClip hit = Wav("sounds/hit.wav", 0.5);
    AudioSource& source = Source(Wav("sounds/music.wav", 5.0), /*loop=*/true);
    source.Play();
    source.PlayOneShot(hit);
    // Only 0.1 s passes, so the first hit still sounds when the next two join it.
    engine.RunFrames(6);
    source.PlayOneShot(hit);
    source.PlayOneShot(hit, 0.5f);
    EXPECT_EQ(Device().PlayingCount("sounds/hit.wav"), 3);
    EXPECT_EQ(Device().PlayingCount("sounds/music.wav"), 1);

    engine.RunFrames(40);  // every hit has ended, the music goes on
    EXPECT_EQ(Device().PlayingCount("sounds/hit.wav"), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheOneShotsToo) {
    AudioClip hit = Wav("sounds/hit.wav", 1.0);
    AudioSource& source = Source(hit);
    source.PlayOneShot(hit);
    source.PlayOneShot(hit);
    // Play was never called: one-shots alone make the source count as playing.
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Device().Playing().empty());
}

// The ball rattles: looping sources that sound exactly while their component is on.
TEST_F(AudioSourceTest, LoopingSourceStartsWhenSwitchedOnAndStopsWhenSwitchedOff) {
    AudioSource& rattle = Source(Wav("sounds/rattle_slow.wav", 0.2), /*loop=*/true, /*playOnAwake=*/true);
    // No Play call is needed, because the fixture sets playOnAwake while the object is off and
    // then switches it on.
    EXPECT_TRUE(rattle.IsPlaying());
    engine.RunFrames(120);
    EXPECT_TRUE(rattle.IsPlaying());  // loops far past its length

    rattle.SetEnabled(false);
    EXPECT_FALSE(rattle.IsPlaying());
    EXPECT_TRUE(Device().Playing().empty());
    rattle.SetEnabled(true);
    EXPECT_TRUE(rattle.IsPlaying());

    rattle.GetObject().SetActive(false);
    EXPECT_FALSE(rattle.IsPlaying());
    rattle.GetObject().SetActive(true);
    EXPECT_TRUE(rattle.IsPlaying());
    // One start each for the first switch-on, the component's return and the object's return.
    // Rounds of the loop do not count as starts.
    EXPECT_EQ(Device().Started().size(), 3u);
}

TEST_F(AudioSourceTest, SwitchedOffSourceIgnoresPlayRequests) {
    AudioClip hit = Wav("sounds/hit.wav", 0.5);
    AudioSource& source = Source(hit);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(hit);
    EXPECT_FALSE(source.IsPlaying());
    // The history of starts is checked too, so a sound that began and was stopped at once would
    // also fail.
    EXPECT_TRUE(Device().Started().empty());
}

TEST_F(AudioSourceTest, VolumeReachesWhatAlreadyPlays) {
    AudioClip hit = Wav("sounds/hit.wav", 5.0);
    AudioSource& source = Source(Wav("sounds/rattle.wav", 1.0), /*loop=*/true);
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(hit, 0.5f);
    ASSERT_EQ(Device().Playing().size(), 2u);
    // The clip was started first and is expected as entry 0, with the one-shot as entry 1. The
    // volumes below depend on that order.
    int clipChannel = Device().Playing()[0].channel;
    int shotChannel = Device().Playing()[1].channel;
    EXPECT_FLOAT_EQ(Device().AudibleVolume(clipChannel), 0.8f);
    // A one-shot sounds at the source's volume times its own scale, 0.8 * 0.5 = 0.4. The scale
    // must be remembered while it plays: after SetVolume(0.5) the result is 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Device().AudibleVolume(shotChannel), 0.4f);

    source.SetVolume(0.5f);  // at once
    EXPECT_FLOAT_EQ(Device().AudibleVolume(clipChannel), 0.5f);
    EXPECT_FLOAT_EQ(Device().AudibleVolume(shotChannel), 0.25f);

    // A plain write to the field tells the device nothing, so a frame has to run before the new
    // value is heard.
    source.volume = 0.0f;  // written directly, as the game mutes the rattles: by the next frame
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Device().AudibleVolume(clipChannel), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySoundWithoutStoppingIt) {
    AudioSource& music = Source(Wav("sounds/music.wav", 5.0), /*loop=*/true);
    music.volume = 0.5f;
    music.Play();
    int channel = Device().Playing()[0].channel;

    Audio::SetMasterVolume(0.0f);  // the pause page
    EXPECT_EQ(Audio::MasterVolume(), 0.0f);
    EXPECT_EQ(Device().MasterVolume(), 0.0f);
    EXPECT_EQ(Device().AudibleVolume(channel), 0.0f);
    EXPECT_TRUE(music.IsPlaying());

    // The source's own 0.5 was kept apart from the master volume, so it comes back unchanged after
    // the silence.
    Audio::SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(Device().AudibleVolume(channel), 0.5f);
}

TEST_F(AudioSourceTest, MasterVolumeCarriesOverToANewBackend) {
    Audio::SetMasterVolume(0.3f);
    auto fresh = std::make_unique<NullAudioBackend>();
    // Taken before the move, since `fresh` is empty afterwards. It is valid only until the Install
    // at the end swaps this backend out.
    NullAudioBackend& installed = *fresh;
    auto previous = Audio::Install(std::move(fresh));
    EXPECT_FLOAT_EQ(installed.MasterVolume(), 0.3f);
    // Puts the fixture's own backend back, so teardown finds it installed as usual.
    Audio::Install(std::move(previous));
}

TEST_F(AudioSourceTest, RegisteredMethodsPlayAndStopFromAButton) {
    AudioSource& source = Source(Wav("sounds/click.wav", 1.0));
    const ComponentType* type = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // The method is found by its registered name, and the source to act on is passed only when the
    // bound call is made.
    type->BindMethod("Play", nullptr, nullptr)(source);
    EXPECT_TRUE(source.IsPlaying());
    type->BindMethod("Stop", nullptr, nullptr)(source);
    EXPECT_FALSE(source.IsPlaying());
}

// Many balls hitting bricks at once: one-shots beyond the free channels are dropped, and the
// music's channels are never taken by them.
class AudioChannelBudgetTest : public testing::AudioFixture {
protected:
    // One channel for sources and three for one-shots.
    AudioChannelBudgetTest() : AudioFixture(ChannelBudget{1, 3}) {}
};

TEST_F(AudioChannelBudgetTest, OneShotsBeyondTheFreeChannelsAreDroppedNotQueued) {
    AudioClip hit = Wav("sounds/hit.wav", 0.5);
    AudioSource& balls = Source(hit);
    // The first three calls take the three channels, and the last two find none and start nothing.
    for (int i = 0; i < 5; ++i) balls.PlayOneShot(hit);
    EXPECT_EQ(Device().PlayingCount("sounds/hit.wav"), 3);
    EXPECT_EQ(Device().Started().size(), 3u);

    // Created while all the one-shot channels are taken, yet it still plays, because sources have
    // a channel of their own.
    AudioSource& music = Source(Wav("sounds/music.wav", 5.0), /*loop=*/true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());

    engine.RunFrames(31);  // the hits have ended: nothing dropped comes back late
    EXPECT_EQ(Device().PlayingCount("sounds/hit.wav"), 0);
    // Three hits and the music. A queue would have started the two dropped hits by now and given
    // six.
    EXPECT_EQ(Device().Started().size(), 4u);
    // The channels of ended hits are free again, so a full moment does not block later sounds.
    balls.PlayOneShot(hit);
    EXPECT_EQ(Device().PlayingCount("sounds/hit.wav"), 1);
}

}  // namespace
}  // namespace engine
