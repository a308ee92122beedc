#pragma once
// PauseOnFocusLoss: sits on the in-game pause button. When the window loses focus or the phone
// sends the app to the background during play, it presses that button, so play pauses exactly as
// the player would pause it and waits on the pause page until the player resumes.

#include "platform/core/Component.h"

namespace _0_Quarrion::Scripts {

class PauseOnFocusLoss : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void PressPause();
};

}  // namespace _0_Quarrion::Scripts
