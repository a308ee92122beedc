/*
 * Checks that a JSON manifest and a PNG image load into named sprites, and that sprite names in
 * scene files resolve against the default atlas. The fixture tests write a manifest and a 64x32
 * image into a temporary folder and load them directly; the others go through the default atlas or
 * the scene loader. Two kinds of failure are kept apart: a malformed entry throws LoadError, while
 * a missing image, manifest or sprite name is logged and leaves a placeholder or an empty atlas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/render/Picture.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class SpriteAtlasTest : public ::testing::Test {
protected:
    SpriteAtlasTest() {
        Picture image(64, 32);
        std::string error;
        auto texture = image.ToTexture("atlas");
        // The ASSERT macros return from the function, which a constructor does not allow, so a
        // failed write is reported here and the test still runs.
        EXPECT_TRUE(WritePng(texture->Pixels(), folder_ / "atlas.png", error)) << error;
    }
    // Both arguments are spliced into the JSON text: sprites goes in raw, so a caller can pass a
    // list where an object belongs, and image goes in quotes as a file name.
    void WriteManifest(const std::string& sprites, const std::string& image = "atlas.png") {
        testing::WriteBytes(folder_ / "atlas.json",
                            R"({"image": ")" + image + R"(", "sprites": )" + sprites + "}");
    }
    // A manifest that loads gives "no error", so a case that wrongly passes fails its substring
    // check with a readable text.
    std::string ErrorOf(const std::string& sprites) {
        WriteManifest(sprites);
        try {
            SpriteAtlas::Load(folder_ / "atlas.json");
        } catch (const LoadError& e) {
            return e.what();
        }
        return "no error";
    }
    testing::TempFolder folder_;
};

TEST_F(SpriteAtlasTest, EntriesBecomeSpritesOfTheSharedImage) {
    WriteManifest(R"({"ball": {"x": 0, "y": 0, "w": 16, "h": 16},
                      "button": {"x": 16, "y": 0, "w": 48, "h": 32, "border": [8, 6, 8, 10]}})");
    SpriteAtlas atlas = SpriteAtlas::Load(folder_ / "atlas.json");
    ASSERT_NE(atlas.Find("ball"), nullptr);
    ASSERT_NE(atlas.Find("button"), nullptr);
    EXPECT_EQ(atlas.Find("nothing"), nullptr);
    const Sprite& button = *atlas.Find("button");
    EXPECT_EQ(button.Rect(), (IntRect{16, 0, 48, 32}));
    EXPECT_EQ(button.Border(), (SpriteBorder{8, 6, 8, 10}));
    EXPECT_EQ(button.Name(), "button");
    // Both entries must hold the same texture rather than one copy each of the image.
    EXPECT_EQ(button.GetTexture(), atlas.Find("ball")->GetTexture());
    // 48 pixels wide gives 0.48 units, that is 100 pixels to a unit.
    EXPECT_FLOAT_EQ(button.NaturalSize().x, 0.48f);
}

struct BadEntry {
    const char* sprites;
    const char* expected;
};

// GoogleTest calls this to print a parameter. It drops the text up to the first ": ", so the case
// for sprite "g" prints as "empty rectangle"; text without ": " is printed whole.
void PrintTo(const BadEntry& c, std::ostream* os) {
    const std::string expected = c.expected;
    *os << expected.substr(expected.find(": ") == std::string::npos ? 0 : expected.find(": ") + 2);
}

class SpriteAtlasErrorTest : public SpriteAtlasTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(SpriteAtlasErrorTest, NamesTheManifestAndTheEntry) {
    const std::string error = ErrorOf(GetParam().sprites);
    EXPECT_THAT(error, HasSubstr("atlas.json"));
    EXPECT_THAT(error, HasSubstr(GetParam().expected));
}

// In case a, x 60 plus w 16 ends at 76, past the 64 pixel width. In case e the first and third
// border values, 5 and 5, add up to 10 on a sprite 8 wide. The last case replaces the whole map,
// so its message names no sprite.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpriteAtlasErrorTest,
    ::testing::Values(
        BadEntry{R"({"a": {"x": 60, "y": 0, "w": 16, "h": 16}})",
                 "sprite \"a\": rectangle reaches outside the 64x32 image"},
        BadEntry{R"({"b": {"x": 0, "y": 0, "w": 16}})", "sprite \"b\": \"h\" must be a whole number"},
        BadEntry{R"({"c": {"x": -1, "y": 0, "w": 4, "h": 4}})", "sprite \"c\": \"x\" must be"},
        BadEntry{R"({"d": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [1, 2]}})", "sprite \"d\": \"border\""},
        BadEntry{R"({"e": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [5, 0, 5, 0]}})",
                 "sprite \"e\": border is wider"},
        BadEntry{R"({"f": {"x": 0, "y": 0, "w": 8, "h": 8, "pivot": 1}})",
                 "sprite \"f\": unknown key \"pivot\""},
        BadEntry{R"({"g": {"x": 0, "y": 0, "w": 0, "h": 8}})", "sprite \"g\": empty rectangle"},
        BadEntry{R"([1, 2])", "\"sprites\" must be an object"}));

TEST_F(SpriteAtlasTest, AMissingImageLogsAndEverySpriteShowsThePlaceholder) {
    ScopedLogCapture log;
    WriteManifest(R"({"ball": {"x": 0, "y": 0, "w": 16, "h": 16}})", "gone.png");
    SpriteAtlas atlas = SpriteAtlas::Load(folder_ / "atlas.json");
    ASSERT_NE(atlas.Find("ball"), nullptr);
    EXPECT_TRUE(atlas.Find("ball")->GetTexture()->IsPlaceholder());
    // ElementsAre with one matcher also demands that nothing else was logged as an error.
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error),
                ::testing::ElementsAre(HasSubstr("gone.png: no such file")));
}

TEST(DefaultAtlas, TheGamesAtlasHasItsSprites) {
    testing::ScopedAssetRoot assets;
    Sprite ball = SpriteAtlas::Get("ball_0");
    ASSERT_FALSE(ball.IsNull());
    EXPECT_FALSE(ball.GetTexture()->IsPlaceholder());
    EXPECT_EQ(ball.Rect().w, 48);
}

TEST(DefaultAtlas, AnUnknownNameIsLoggedOnceAndShowsThePlaceholder) {
    testing::ScopedAssetRoot assets;
    // Opened before the first lookup, so that the line it logs is caught; the second lookup must
    // add none.
    ScopedLogCapture log;
    Sprite first = SpriteAtlas::Get("no_such_sprite_here");
    Sprite second = SpriteAtlas::Get("no_such_sprite_here");
    EXPECT_TRUE(first.GetTexture()->IsPlaceholder());
    EXPECT_TRUE(second.GetTexture()->IsPlaceholder());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error),
                ::testing::ElementsAre("render: no sprite \"no_such_sprite_here\" in the atlas"));
}

TEST(DefaultAtlas, AMissingManifestLeavesAnEmptyAtlasAndOneError) {
    testing::TempFolder empty;
    testing::ScopedAssetRoot assets(empty.Path());
    ScopedLogCapture log;
    EXPECT_TRUE(SpriteAtlas::Default().Sprites().empty());
    // The second call must again give an empty atlas, without logging a second error.
    EXPECT_TRUE(SpriteAtlas::Default().Sprites().empty());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ::testing::ElementsAre(HasSubstr("cannot open the file")));
}

TEST(SpriteField, SceneFilesNameSpritesAndAnUnknownOneNamesTheFileAndObject) {
    testing::ScopedAssetRoot assets;
    ScopedLogCapture log;
    Engine engine;
    auto roots = SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Paddle", "components": [{"type": "SpriteRenderer", "sprite": "paddle_0", "drawMode": "Sliced"}]},
        {"name": "Broken", "children": [{"name": "Brick", "components": [
            {"type": "SpriteRenderer", "sprite": "brick_99"}]}]}]})"),
                                        "assets/scenes/Test.json");
    const auto* paddle = roots[0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(paddle->sprite.Name(), "paddle_0");
    EXPECT_EQ(paddle->drawMode, SpriteDrawMode::Sliced);
    const auto* brick = roots[1]->GetTransform().GetChild(0)->GetObject().GetComponent<SpriteRenderer>();
    // An unknown sprite name leaves the scene loaded, unlike the bad draw mode in the next test.
    EXPECT_TRUE(brick->sprite.GetTexture()->IsPlaceholder());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error),
                ::testing::ElementsAre("render: assets/scenes/Test.json: Broken/Brick: "
                                       "SpriteRenderer.sprite: no sprite \"brick_99\" in the atlas"));
}

TEST(SpriteField, ABadDrawModeFailsTheLoad) {
    Engine engine;
    EXPECT_THAT(
        [&] {
            try {
                SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
                    {"name": "P", "components": [{"type": "SpriteRenderer", "drawMode": "Tiled"}]}]})"),
                                       "s.json");
            } catch (const LoadError& e) {
                return std::string(e.what());
            }
            // Both returns are std::string because a lambda's deduced return type must be the same
            // in each.
            return std::string("no error");
        }(),
        HasSubstr(
            "s.json: P: SpriteRenderer.drawMode: expected one of \"Simple\", \"Sliced\", got \"Tiled\""));
}

}  // namespace
}  // namespace engine
