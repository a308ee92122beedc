#pragma once
// PauseOnFocusLoss: sits on the in-game pause button. When the window loses focus, the phone
// sends the app to the background or the screen turns sideways (the shell's "turn your phone" hint
// then covers play) during play, it presses that button, so play pauses exactly as the player would
// pause it and waits on the pause page until the player resumes.

#include "platform/core/Component.h"

namespace _0_Quarrion::Scripts {

class PauseOnFocusLoss : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

private:
    void PressPause();

    bool sideways_ = false;  // the screen was wider than tall at the last look
};

}  // namespace _0_Quarrion::Scripts
