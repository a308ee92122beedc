#include "platform/ui/AdvertPanel.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

RectTransform& Element(Scene& scene, const std::string& name, Object& parent, Vec2 position, Vec2 size) {
    Object& object = scene.CreateObject(name, &parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(Scene& scene, const std::string& name, Object& parent, Vec2 position, const std::string& words,
            float fontSize) {
    Text& text =
        Element(scene, name, parent, position, {1000, fontSize * 1.5f}).GetObject().AddComponent<Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.horizontalAlignment = TextAlign::Center;
    return text;
}

}  // namespace

AdvertPanel& AdvertPanel::Open(Scene& scene, std::function<void()> onSkip) {
    Object& root = scene.CreateObject("RewardedVideoAdvert");
    root.SetSurvivesLoads(true);
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    AdvertPanel& panel = root.AddComponent<AdvertPanel>();
    panel.Build(std::move(onSkip));
    return panel;
}

void AdvertPanel::Build(std::function<void()> onSkip) {
    Scene& scene = GetScene();
    Object& root = GetObject();
    // Stretched over the whole canvas, so the screen is covered and taps never reach the game.
    RectTransform& cover = Element(scene, "Cover", root, {0, 0}, {0, 0});
    cover.anchorMin = {0, 0};
    cover.anchorMax = {1, 1};
    cover.GetObject().AddComponent<Image>().color = Color{0.05f, 0.05f, 0.12f, 1};
    Object& face = cover.GetObject();
    Label(scene, "Title", face, {0, 300}, "ADVERT", 110);
    Label(scene, "Note", face, {0, 120}, "Watch to the end to earn your reward", 48);
    countdown_ = &Label(scene, "Countdown", face, {0, -60}, "", 72);
    Object& skip = Element(scene, "SkipBtn", face, {0, -400}, {360, 140}).GetObject();
    skip.AddComponent<Image>().color = Color{0.85f, 0.3f, 0.25f, 1};
    skip_ = &skip.AddComponent<Button>();
    skip_->AddListener(std::move(onSkip));
    Label(scene, "Label", skip, {0, 0}, "Skip", 64).color = Color{1, 1, 1, 1};
}

void AdvertPanel::Close() {
    if (skip_) skip_->RemoveAllListeners();
    GetScene().Destroy(GetObject());
}

void AdvertPanel::ShowSecondsLeft(int seconds) {
    if (countdown_) countdown_->text = "Reward in " + std::to_string(seconds) + " s";
}

const std::string& AdvertPanel::CountdownText() const {
    static const std::string none;
    return countdown_ ? countdown_->text : none;
}

void AdvertPanel::PressSkip() {
    if (skip_) skip_->Click();
}

}  // namespace engine
