/*
 * Draws labels into a headless 540x960 renderer and judges them by the pixels that come out, by
 * how often a label rendered its text and by the errors logged. Most tests place a label in canvas
 * units, draw a frame and measure the box around the pixels that pass a colour test. A canvas unit
 * is half a pixel and the canvas centre is pixel (270, 480), so the expected numbers are half the
 * label's sizes, counted from that point. The last tests cover a missing font and a renderer that
 * draws nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/log/ScopedLogCapture.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Labels drawn with the game's font over a black canvas, read back from the screenshot.
class TextTest : public testing::UiScene {
protected:
    // The asset root is a member, so it is already in place when this body starts the renderer.
    TextTest() { StartDrawing(); }

    Text& Label(const std::string& text, Vec2 position, Vec2 size, float fontSize = 60) {
        Text& label = Element("Label", nullptr, position, size).GetObject().AddComponent<Text>();
        label.text = text;
        label.fontSize = fontSize;
        return label;
    }
    // Runs a frame before reading the picture, so a change made to a label just before the call is
    // in the screenshot.
    Picture Frame() {
        engine.RunFrames(1);
        return testing::Screenshot(*renderer);
    }
    // All three channels must be high, which keeps coloured outlines and the black canvas out of
    // the measured ink.
    static bool Bright(Color c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; }

    testing::ScopedAssetRoot assets;
};

TEST_F(TextTest, TheLevelLabelIsDrawnInsideItsRectangleWithEveryGlyph) {
    ScopedLogCapture log;
    Label("关卡 12", {0, 0}, {600, 120}).horizontalAlignment = TextAlign::Center;
    const IntRect ink = testing::InkBox(Frame(), Bright);
    ASSERT_GT(ink.w, 60);  // 4 glyphs at 30 pixels
    // The label is 600x120 units, 300x60 pixels around (270, 480), so the ink must stay within x
    // 120..420 and y 450..510.
    EXPECT_GE(ink.x, 270 - 150);
    EXPECT_LE(ink.x + ink.w, 270 + 150);
    EXPECT_GE(ink.y, 480 - 30);
    EXPECT_LE(ink.y + ink.h, 480 + 30);
    // Centred text has its middle at the label's middle; 3 pixels are allowed for the space around
    // the glyphs.
    EXPECT_NEAR(ink.x + ink.w / 2.0, 270, 3);
    EXPECT_TRUE(log.Sink().Texts(LogLevel::Error).empty()) << log.Sink().Texts(LogLevel::Error)[0];
}

// Each step changes one thing and compares the render count, which must rise by one for text, font
// size and output size and stay put for colour or for idle frames.
TEST_F(TextTest, TheTextureIsKeptUntilTheTextOrItsSizeChanges) {
    Text& label = Label("Ball Count :3/1000", {0, 0}, {800, 100});
    engine.RunFrames(5);
    EXPECT_EQ(label.RenderCount(), 1);
    label.color = {1, 0, 0, 1};  // colour is a tint: no new texture
    engine.RunFrames(2);
    EXPECT_EQ(label.RenderCount(), 1);
    label.text = "Ball Count :4/1000";
    engine.RunFrames(2);
    EXPECT_EQ(label.RenderCount(), 2);
    label.fontSize = 30;
    engine.RunFrames(1);
    EXPECT_EQ(label.RenderCount(), 3);
    renderer->SetOutputSize(1080, 1920);  // a bigger window: rendered again at the new pixel size
    engine.RunFrames(1);
    EXPECT_EQ(label.RenderCount(), 4);
}

TEST_F(TextTest, LongTextWrapsInsideItsWidthUnlessWrappingIsOff) {
    Text& label = Label("Clear every brick of the picture to win the level", {0, 0}, {400, 600}, 40);
    IntRect wrapped = testing::InkBox(Frame(), Bright);
    // The label is 400 units wide, which is 200 pixels.
    EXPECT_LE(wrapped.w, 200);
    EXPECT_GT(wrapped.h, 3 * 20);  // several lines of 20-pixel text
    label.wrap = false;
    // On one line the text may run past the 200-pixel width, and its height shows that nothing
    // wrapped.
    IntRect single = testing::InkBox(Frame(), Bright);
    EXPECT_GT(single.w, 200);
    EXPECT_LT(single.h, 30);
}

TEST_F(TextTest, BestFitShrinksATextTooTallForItsRectangleAndOnlyThen) {
    // Three lines of 22-pixel text in a 300x40 pixel box: only a smaller size fits.
    const std::string message =
        "That picture can't be a level: the file is 51 MB, more than the 50 MB a picture may be";
    Text& label = Label(message, {0, 0}, {600, 80}, 44);
    const IntRect overflowing = testing::InkBox(Frame(), Bright);
    // Without best fit the ink is more than twice as tall as the 40-pixel box, so the next step
    // has something to shrink.
    EXPECT_GT(overflowing.h, 80);
    label.bestFit = true;
    // The search for a size may go down to 20 units, which is 10 pixels.
    label.minFontSize = 20;
    const IntRect fitted = testing::InkBox(Frame(), Bright);
    EXPECT_LE(fitted.h, 40);
    EXPECT_GE(fitted.y, 480 - 20);
    EXPECT_LE(fitted.y + fitted.h, 480 + 20);
    // Trying sizes may itself render more than once, so the count is taken after the fit and only
    // has to stay the same from here on.
    const int renders = label.RenderCount();
    engine.RunFrames(3);  // fitted once: the size it settled on is kept
    EXPECT_EQ(label.RenderCount(), renders);

    label.text = "Reward Granted";  // a short text keeps its own size
    const IntRect shortText = testing::InkBox(Frame(), Bright);
    // Ink taller than 15 pixels shows that the size went back up towards 44 units (22 pixels) and
    // did not stay at the one fitted to the long message.
    EXPECT_GT(shortText.h, 15);
}

struct AlignCase {
    TextAlign horizontal;
    VerticalAlign vertical;
    int left, right, bottom, top;  // which edges of the 300x150 px box the ink must touch (1) or not (0)
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "horizontal " << static_cast<int>(c.horizontal) << ", vertical " << static_cast<int>(c.vertical);
}

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

// The 600x300 label covers pixels 120..420 across and 405..555 up, with y counted from the bottom.
// An edge counts as touched when the ink ends within 12 pixels of it, because glyphs don't fill
// their line to the very edge.
TEST_P(TextAlignTest, InkHugsTheChosenEdges) {
    Text& label = Label("Level", {0, 0}, {600, 300});
    label.horizontalAlignment = GetParam().horizontal;
    label.verticalAlignment = GetParam().vertical;
    const IntRect ink = testing::InkBox(Frame(), Bright);
    ASSERT_GT(ink.w, 0);
    auto near = [](int a, int b) { return std::abs(a - b) <= 12 ? 1 : 0; };
    EXPECT_EQ(near(ink.x, 120), GetParam().left);
    EXPECT_EQ(near(ink.x + ink.w, 420), GetParam().right);
    EXPECT_EQ(near(ink.y, 405), GetParam().bottom);
    EXPECT_EQ(near(ink.y + ink.h, 555), GetParam().top);
}

// The centred case expects no edge at all to be touched, so text that fell back to a corner would
// fail it.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, VerticalAlign::Top, 1, 0, 0, 1},
                                           AlignCase{TextAlign::Right, VerticalAlign::Bottom, 0, 1, 1, 0},
                                           AlignCase{TextAlign::Center, VerticalAlign::Middle, 0, 0, 0, 0}));

TEST_F(TextTest, AnOutlineDrawsTheEffectColourAroundTheGlyphs) {
    Text& label = Label("OK", {0, 0}, {400, 200}, 100);
    label.effect = TextEffect::Outline;
    label.effectColor = {1, 0, 0, 1};
    label.effectDistance = {6, -6};
    for (bool wrap : {true, false}) {  // the ball counter is kept on one line
        SCOPED_TRACE(wrap ? "wrapped" : "on one line");
        label.wrap = wrap;
        Picture shot = Frame();
        const IntRect white = testing::InkBox(shot, Bright);
        // Red needs green below 0.2 and the glyph test needs it above 0.5, so no pixel is counted
        // in both boxes.
        const IntRect red = testing::InkBox(shot, [](Color c) { return c.r > 0.8f && c.g < 0.2f; });
        ASSERT_GT(white.w, 0);
        // The red box must stick out past the white one on all four sides; a shadow drawn to one
        // side only would fail here.
        EXPECT_LT(red.x, white.x);
        EXPECT_GT(red.x + red.w, white.x + white.w);
        EXPECT_LT(red.y, white.y);
        EXPECT_GT(red.y + red.h, white.y + white.h);
        EXPECT_LT(red.h, white.h + 20);  // around the one line of glyphs, not down a column of them
    }
}

class TextWithoutFontTest : public testing::UiScene {
protected:
    // The folder has to be declared before the asset root, which is built from its path.
    testing::TempFolder empty;
    testing::ScopedAssetRoot assets{empty.Path()};
};

TEST_F(TextWithoutFontTest, AMissingFontShowsThePlaceholderAndOneError) {
    // The capture starts before the renderer does, so errors logged during start-up would be
    // counted too.
    ScopedLogCapture log;
    StartDrawing();
    Text& label = Element("Label", nullptr, {0, 0}, {400, 200}).GetObject().AddComponent<Text>();
    label.text = "Play";
    engine.RunFrames(3);
    Picture shot = testing::Screenshot(*renderer);
    const IntRect magenta =
        testing::InkBox(shot, [](Color c) { return c.r > 0.4f && c.b > 0.4f && c.g < 0.1f; });
    // 400x200 units are 200x100 pixels around (270, 480), so the edges lie at 170, 370, 430 and
    // 530.
    EXPECT_NEAR(magenta.x, 170, 15);  // the checkerboard over the label's 200x100 pixels
    EXPECT_NEAR(magenta.x + magenta.w, 370, 15);
    EXPECT_NEAR(magenta.y, 430, 15);
    EXPECT_NEAR(magenta.y + magenta.h, 530, 15);
    // The matcher wants exactly one entry, so over three frames the error must not be logged
    // again.
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ElementsAre(HasSubstr("no font file")));
}

// Built by hand instead of on the shared UI scene, whose drawing goes through the SDL renderer.
TEST(TextWithoutPictures, TheNullRendererNeverRendersText) {
    testing::ScopedAssetRoot assets;
    Engine engine;
    NullRenderer renderer;
    RenderSystem system(renderer);
    CanvasPass canvases;
    system.AddPass(canvases);
    engine.AddSystem(system);
    Object& canvas = engine.GetScene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& labelObject = engine.GetScene().CreateObject("Label", &canvas.GetTransform());
    labelObject.AddComponent<RectTransform>();
    Text& label = labelObject.AddComponent<Text>();
    label.text = "00:59";
    engine.RunFrames(10);
    EXPECT_EQ(label.RenderCount(), 0);
}

}  // namespace
}  // namespace engine
