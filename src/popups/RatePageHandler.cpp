/*
 * Runs the rating prompt from sliding in to a stored answer. Open resets the stars and hides both
 * answer buttons, StarClick then offers exactly one of them, and RateClick or ThankYouClick
 * records the answer before closing. Close alone records nothing.
 */
#include "popups/RatePageHandler.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/StorePage.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "shell/ShellPopups.h"

namespace {

// The window starts 1000 units up its local y axis and slides to the origin.
constexpr float kSlideFrom = 1000.0f;
constexpr float kSlideSeconds = 0.4f;

}  // namespace

void RatePageHandler::Describe(engine::ComponentDescriptor<RatePageHandler>& d) {
    d.Field("MainObj", &RatePageHandler::MainObj)
        .Field("PopUp", &RatePageHandler::PopUp)
        .Field("FillStars", &RatePageHandler::FillStars)
        .Field("RateBtn", &RatePageHandler::RateBtn)
        .Field("ThankYouBtn", &RatePageHandler::ThankYouBtn);
    d.Method("Open", &RatePageHandler::Open)
        .Method("StarClick", &RatePageHandler::StarClick)
        .Method("RateClick", &RatePageHandler::RateClick)
        .Method("ThankYouClick", &RatePageHandler::ThankYouClick)
        .Method("Close", &RatePageHandler::Close);
}

void RatePageHandler::Awake() {
    Instance = this;
    ShellPopups::ratePrompt = this;
    engine::SetShown(MainObj, false);
}

void RatePageHandler::Open() {
    // Only an opening from hidden is noted; calling Open on a visible prompt just resets it.
    if (!IsOpen()) openOrder.Opened();
    engine::SetShown(MainObj, true);
    for (const auto& star : FillStars) engine::SetShown(star, false);
    engine::SetShown(ThankYouBtn, false);
    engine::SetShown(RateBtn, false);
    if (!PopUp) return;
    engine::Transform& window = PopUp->GetTransform();
    // Stops a slide left from an earlier opening, which would otherwise compete with the new one
    // for the window's position.
    engine::Tween::Kill(*PopUp);
    window.SetLocalPosition({0, kSlideFrom, 0});
    engine::Tween::LocalMoveTo(window, {0, 0, 0}, kSlideSeconds).SetEase(engine::Ease::Spring);
}

// Can be called again to change the choice, which is why both buttons are hidden first. StarCount
// 3 fills indexes 0 to 2 and offers ThankYouBtn; 4 fills 0 to 3 and offers RateBtn.
void RatePageHandler::StarClick(int StarCount) {
    engine::SetShown(RateBtn, false);
    engine::SetShown(ThankYouBtn, false);
    for (size_t i = 0; i < FillStars.size(); ++i)
        engine::SetShown(FillStars[i], static_cast<int>(i) < StarCount);
    engine::SetShown(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePageHandler::RateClick() {
    // Stored before the store page opens, so the answer does not depend on the player coming back.
    MarkRated();
    engine::StorePage::Active().Open(engine::AppIdentity::Active().Identifier());
    Close();
}

void RatePageHandler::ThankYouClick() {
    MarkRated();
    Close();
}

void RatePageHandler::Close() {
    engine::SetShown(MainObj, false);
}

bool RatePageHandler::IsOpen() const {
    return MainObj && MainObj->ActiveSelf();
}

void RatePageHandler::MarkRated() {
    // Saved as the text "true", not as a number or flag, so it has to be read back as a string.
    engine::Prefs::Active().SetString("IsRated", "true");
}
