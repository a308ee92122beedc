/*
 * Compares the price with the player's balances every frame and tints the button's image to match,
 * while Refuse answers a press with a click and a shake. Prices are checked at load: CheckAuthored
 * raises a negative one to 0, and CheckBoundStars returns a message for a bad bound price or an
 * empty string for a good one.
 */
#include "ui/BoosterPrice.h"

#include <algorithm>

#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts {
namespace {

const engine::Color kFull{1, 1, 1, 1};
constexpr float kShakeStepSeconds = 0.04f;

}  // namespace

void BoosterPrice::Describe(engine::ComponentDescriptor<BoosterPrice>& d) {
    d.Field("stars", &BoosterPrice::stars)
        .Field("diamonds", &BoosterPrice::diamonds)
        .Field("dimmed", &BoosterPrice::dimmed)
        .Check(&BoosterPrice::CheckAuthored);
}

void BoosterPrice::CheckAuthored(engine::AuthoredCheck& check) {
    if (stars < 0) check.Refuse("stars", std::to_string(stars) + " is below 0; it is shown as 0");
    if (diamonds < 0) check.Refuse("diamonds", std::to_string(diamonds) + " is below 0; it is shown as 0");
    stars = std::max(stars, 0);
    diamonds = std::max(diamonds, 0);
}

std::string BoosterPrice::CheckBoundStars(const int& stars, const engine::Object& button) {
    // Refused rather than read as 0: a free booster would be given away.
    if (stars < 0) return std::to_string(stars) + " is below 0; the button buys nothing";
    // A button without a BoosterPrice shows no price to compare with, so it passes.
    const auto* shown = button.GetComponent<BoosterPrice>();
    if (shown && shown->stars != stars) {
        return std::to_string(stars) + " is not the " + std::to_string(shown->stars) +
               " stars its BoosterPrice shows; the button buys nothing";
    }
    return {};
}

void BoosterPrice::Start() {
    home_ = GetTransform().LocalPosition();
}

void BoosterPrice::Refuse() {
    SoundPool::Click();
    // Without a tween system the click is the whole answer.
    if (!engine::TweenSystem::Current()) return;
    // Each step begins as the one before ends and takes its place.
    const float offsets[] = {14, -14, 9, -5, 0};
    float delay = 0;
    for (float dx : offsets) {
        // Offsets count from home_, not from the current position, so a press during a shake adds
        // no drift. The steps start at 0, 0.04, 0.08, 0.12 and 0.16 s, and the last ends at home_
        // after 0.2 s.
        engine::Tween::LocalMoveTo(GetTransform(), home_ + engine::Vec3{dx, 0, 0}, kShakeStepSeconds)
            .SetDelay(delay)
            .SetRealTime();
        delay += kShakeStepSeconds;
    }
}

bool BoosterPrice::Affordable() const {
    // A price of 0 asks nothing of that balance; when both are set, both must be covered. A star
    // price also needs a live PlayerController.
    if (diamonds > 0 && GameEnums::DiamondsCount() < diamonds) return false;
    if (stars <= 0) return true;
    return PlayerController::Instance && GameEnums::StarsCount() >= stars;
}

void BoosterPrice::Update() {
    auto* button = GetObject().GetComponent<engine::Button>();
    auto* image = GetObject().GetComponent<engine::Image>();
    if (!button || !image || !button->Enabled()) return;  // used up: the spent look stays
    const engine::Color look = Affordable() ? kFull : dimmed;
    if (!(image->color == look)) image->color = look;
}

}  // namespace _0_Quarrion::Scripts
