/*
 * Turns three signals, lost focus, backgrounding and a turn to landscape, into one press of the
 * button on this same object; PressPause alone decides whether the press goes through.
 */
#include "ui/PauseOnFocusLoss.h"

#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace _0_Quarrion::Scripts {
void PauseOnFocusLoss::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) PressPause();
}

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
    if (paused) PressPause();
}

void PauseOnFocusLoss::Update() {
    const bool sideways = engine::Screen::Landscape();
    // Only the change to landscape presses, so a player who resumes while still sideways is not
    // paused again every frame.
    if (sideways && !sideways_) PressPause();
    sideways_ = sideways;
}

// Only while the button could be pressed: in play, not yet paused, the level not over.
void PauseOnFocusLoss::PressPause() {
    auto* button = GetObject().GetComponent<engine::Button>();
    if (!button || !button->IsInteractable() || engine::Time::TimeScale() == 0) return;
    if (engine::EventSystem* ui = engine::EventSystem::Current()) {
        ui->Press(GetObject());
    } else {
        button->Click();
    }
}

}  // namespace _0_Quarrion::Scripts
