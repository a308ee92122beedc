// The fly-to-the-counter effect of a page: a new image every 200 ms, each flying and shrinking
// for 1 s, the first five hidden when the last one lands.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "ui/Animations.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr double kFrame = 1.0 / 100;  // 10 ms frames keep the timings readable

// Builds a page of images and steps it on a hand-kept clock. The tween system is declared before
// the engine, so it is constructed first and destroyed last, and the destructor unregisters it
// while both still exist.
class AnimationsTest : public ::testing::Test {
protected:
    AnimationsTest() { engine_.AddSystem(tweens_); }
    ~AnimationsTest() override { engine_.RemoveSystem(tweens_); }

    // A page with `count` images in a row and the counter they fly to at (100, 50).
    void Page(int count) {
        engine::Scene& scene = engine_.GetScene();
        engine::Object& page = scene.CreateObject("Page");
        target_ = &scene.CreateObject("Counter");
        target_->GetTransform().SetPosition({100, 50, 0});
        effect_ = &page.AddComponent<Animations>();
        effect_->pos = target_;
        for (int i = 0; i < count; ++i) {
            engine::Object& image = scene.CreateObject("Image" + std::to_string(i), &page.GetTransform());
            // Image i starts at x = -10 * i, for example -30 for image 3; Moved compares against
            // this same expression, so an exact comparison works.
            image.GetTransform().SetPosition({static_cast<float>(-10 * i), 0, 0});
            images_.push_back(&image.AddComponent<engine::Image>());
            effect_->img.emplace_back(images_.back());
        }
    }
    // Runs up to `seconds` since the page started.
    void RunTo(double seconds) {
        // Takes a time since the start, not a duration. The half-frame margin absorbs rounding in
        // the summed clock: at 0.97999 a run to 0.98 stops instead of adding a frame.
        while (clock_ + kFrame / 2 < seconds) {
            engine_.RunFrames(1, kFrame);
            clock_ += kFrame;
        }
    }
    bool Moved(int i) const { return images_[i]->GetTransform().Position().x != static_cast<float>(-10 * i); }
    int Shown() const {
        int shown = 0;
        for (const engine::Image* image : images_) shown += image->Enabled() ? 1 : 0;
        return shown;
    }

    engine::TweenSystem tweens_;
    engine::Engine engine_;
    double clock_ = 0;
    Animations* effect_ = nullptr;
    engine::Object* target_ = nullptr;
    std::vector<engine::Image*> images_;
};

// The images set off at 1.0, 1.2, 1.4, 1.6 and 1.8 s and land a second later, the last at 2.8 s.
// The checks sit 20 to 50 ms to either side of those moments.
TEST_F(AnimationsTest, FiveImagesSetOffEvery200MsAndAreAllHiddenOneSecondAfterTheFifthStarted) {
    Page(5);
    RunTo(0.98);
    EXPECT_FALSE(Moved(0)) << "nothing moves in the first second";
    RunTo(1.05);
    EXPECT_TRUE(Moved(0));
    EXPECT_FALSE(Moved(1));
    RunTo(1.78);
    EXPECT_FALSE(Moved(4)) << "the fifth waits 800 ms after the first";
    RunTo(1.85);
    EXPECT_TRUE(Moved(4));
    RunTo(2.76);
    EXPECT_EQ(Shown(), 5) << "still flying";
    engine::Vec3 first = images_[0]->GetTransform().Position();
    EXPECT_NEAR(first.x, 100, 1e-3) << "the first has landed on the counter";
    EXPECT_NEAR(first.y, 50, 1e-3);
    EXPECT_NEAR(images_[0]->GetTransform().LocalScale().x, 0, 1e-6);
    RunTo(2.85);
    EXPECT_EQ(Shown(), 0) << "all hidden once the fifth lands, 1 s after it set off";
}

TEST_F(AnimationsTest, FewerThanFiveImagesAreAllHiddenAndNothingReachesPastTheList) {
    Page(3);
    // The third image sets off at 1.4 s and lands at 2.4 s, so these two checks bracket the
    // hiding.
    RunTo(2.35);
    EXPECT_EQ(Shown(), 3);
    RunTo(2.45);
    EXPECT_EQ(Shown(), 0);
}

// An image on the page that is not in the list is none of the effect's business.
TEST_F(AnimationsTest, AnEmptyListMovesAndHidesNothing) {
    Page(0);
    engine::Object& other = engine_.GetScene().CreateObject("Other", &effect_->GetTransform());
    other.GetTransform().SetPosition({-10, 0, 0});
    engine::Image& image = other.AddComponent<engine::Image>();
    RunTo(3);
    effect_->DisableImg();
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(other.GetTransform().Position().x, -10);
    EXPECT_EQ(other.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(target_->GetTransform().Position().x, 100);
    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u) << "the sequence ended";
}

TEST_F(AnimationsTest, EachImageFliesToWhereTheTargetIsWhenItSetsOff) {
    Page(2);
    // At 1.1 s the first image is in flight and the second sets off at 1.2 s, so moving the
    // counter now affects only the second.
    RunTo(1.1);
    target_->GetTransform().SetPosition({-40, 20, 0});
    RunTo(3);
    EXPECT_NEAR(images_[0]->GetTransform().Position().x, 100, 1e-3);
    EXPECT_NEAR(images_[1]->GetTransform().Position().x, -40, 1e-3);
}

// On a canvas the counter sits on the screen's top edge through its anchors, which its Transform's
// world position leaves out: the images land where it is laid out.
TEST_F(AnimationsTest, OnACanvasTheImagesLandWhereTheCounterIsLaidOut) {
    engine::Screen::SetSize(540, 960);
    engine::Scene& scene = engine_.GetScene();
    engine::Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Object& page = scene.CreateObject("Page", &canvas.GetTransform());
    auto& pageRect = page.AddComponent<engine::RectTransform>();
    pageRect.anchorMin = {0, 0};
    pageRect.anchorMax = {1, 1};
    pageRect.sizeDelta = {0, 0};
    target_ = &scene.CreateObject("Counter", &canvas.GetTransform());
    auto& counterRect = target_->AddComponent<engine::RectTransform>();
    counterRect.anchorMin = counterRect.anchorMax = {0.5f, 1};
    counterRect.SetAnchoredPosition({100, -50});  // 910 units above the middle of a 1920-high canvas
    effect_ = &page.AddComponent<Animations>();
    effect_->pos = target_;
    engine::Object& image = scene.CreateObject("Image", &page.GetTransform());
    image.AddComponent<engine::RectTransform>();
    images_.push_back(&image.AddComponent<engine::Image>());
    effect_->img.emplace_back(images_.back());
    RunTo(2.3);
    const auto landed = engine::UiLayout::Locate(image);
    ASSERT_TRUE(landed);
    const engine::Vec3 at = landed->toCanvas.Apply({0, 0, 0});
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 910, 1e-3);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts
