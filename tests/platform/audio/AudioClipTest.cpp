/*
 * Checks how sound files become clips and how problems with them are reported. A missing or broken
 * file logs an error and yields a silent clip that can be played without effect, so the program
 * carries on. The later tests set the same clip through the component registry, as a scene's
 * fields do, where errors also name the scene, object and field. A field of the wrong type is the
 * one case that throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LoadContext.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Inside this namespace testing:: means the engine's own helpers, which is why the matchers above
// are taken from ::testing.
class AudioClipTest : public testing::AudioFixture {};

TEST_F(AudioClipTest, LoadsAWavWithItsNameAndLength) {
    AudioClip clip = Wav("sounds/hit.wav", 0.25);
    EXPECT_FALSE(clip.IsSilent());
    EXPECT_EQ(clip.Name(), "sounds/hit.wav");
    EXPECT_DOUBLE_EQ(clip.Seconds(), 0.25);
    EXPECT_TRUE(log.Sink().Lines().empty());
}

// Both loads give a silent clip, but only the first logs: a file asked for again and again must
// not fill the log.
TEST_F(AudioClipTest, MissingFileLogsOneErrorNamingItAndGivesASilentClip) {
    AudioClip first = AudioClip::Load("sounds/missing.wav");
    AudioClip again = AudioClip::Load("sounds/missing.wav");
    EXPECT_TRUE(first.IsSilent());
    EXPECT_TRUE(again.IsSilent());
    EXPECT_EQ(first.Seconds(), 0.0);
    ASSERT_EQ(log.Sink().Lines().size(), 1u);
    EXPECT_EQ(log.Sink().Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Sink().Lines()[0].text, HasSubstr("\"sounds/missing.wav\""));
    EXPECT_THAT(log.Sink().Lines()[0].text, HasSubstr("cannot open the file"));
}

TEST_F(AudioClipTest, BrokenFileSaysWhatIsWrongWithIt) {
    // The file begins with the Ogg signature and then breaks off, so the error is about its
    // contents and not about a file that cannot be opened.
    testing::WriteBytes(assets / "sounds/bgm.ogg", "OggS but nothing after it");
    AudioClip clip = AudioClip::Load("sounds/bgm.ogg");
    EXPECT_TRUE(clip.IsSilent());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ElementsAre(HasSubstr("\"sounds/bgm.ogg\"")));
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error)[0], HasSubstr("ends inside its first page"));
}

TEST_F(AudioClipTest, SilentClipPlaysNothingAndDoesNotComplainAgain) {
    AudioSource& source = Source(AudioClip::Load("sounds/gone.wav"));
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Device().Started().empty());
    // The one line comes from loading the clip; neither way of playing it adds another.
    EXPECT_EQ(log.Sink().Lines().size(), 1u);
}

TEST_F(AudioClipTest, SceneFieldLoadsTheClipByFileName) {
    Wav("sounds/click.wav", 0.1);
    Object& object = engine.GetScene().CreateObject("ButtonSound");
    auto& source = object.AddComponent<AudioSource>();
    const ComponentType* type = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    LoadContext ctx(engine.GetScene(), "assets/scenes/InGame.json");
    // The context supplies the object's name for error messages, so it is set before any field is
    // read.
    ctx.SetCurrentObject(&object);
    type->ReadField(source, "clip", "sounds/click.wav", ctx);
    type->ReadField(source, "volume", 0.5, ctx);
    type->ReadField(source, "loop", true, ctx);
    type->ReadField(source, "playOnAwake", true, ctx);
    EXPECT_EQ(source.clip.Name(), "sounds/click.wav");
    EXPECT_FALSE(source.clip.IsSilent());
    // 0.5 has an exact float value, so the double from the scene can be compared without a
    // tolerance.
    EXPECT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.playOnAwake);

    // A null takes the clip away again and leaves a silent one, without an error.
    type->ReadField(source, "clip", nullptr, ctx);
    EXPECT_TRUE(source.clip.IsSilent());
}

TEST_F(AudioClipTest, SceneFieldWithAMissingFileReportsThePlaceAndCarriesOn) {
    Object& object = engine.GetScene().CreateObject("SoundPool");
    auto& source = object.AddComponent<AudioSource>();
    LoadContext ctx(engine.GetScene(), "assets/scenes/InGame.json");
    ctx.SetCurrentObject(&object);
    ComponentRegistry::Instance().Find("AudioSource")->ReadField(source, "clip", "sounds/nope.wav", ctx);
    EXPECT_TRUE(source.clip.IsSilent());
    // A single error is expected, with the place put in front of the loader's own message: scene
    // file, object, then component and field.
    EXPECT_THAT(
        log.Sink().Texts(LogLevel::Error),
        ElementsAre(HasSubstr("assets/scenes/InGame.json: SoundPool: AudioSource.clip: Audio: cannot play "
                              "\"sounds/nope.wav\"")));
}

TEST_F(AudioClipTest, SceneFieldThatIsNotATextIsAContentError) {
    Object& object = engine.GetScene().CreateObject("SoundPool");
    auto& source = object.AddComponent<AudioSource>();
    LoadContext ctx(engine.GetScene(), "assets/scenes/InGame.json");
    ctx.SetCurrentObject(&object);
    // Caught by hand because the text matters as well as the type. FAIL stops the test if nothing
    // is thrown, which would otherwise pass unnoticed.
    try {
        ComponentRegistry::Instance().Find("AudioSource")->ReadField(source, "clip", 7, ctx);
        FAIL() << "expected a LoadError";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("assets/scenes/InGame.json: SoundPool: AudioSource.clip: expected a sound"));
    }
}

}  // namespace
}  // namespace engine
