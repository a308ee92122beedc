#pragma once
// LandscapeHint: the game is played upright. While the screen is wider than it is tall (a phone
// turned sideways, a desktop window dragged wide) it shows its hint, which asks the player to turn
// the phone and covers the game so no tap lands on a page behind it; it hides the hint again once
// the screen is upright. It sits on the shell's own canvas, which lasts the whole run, so the hint
// covers every scene. In play the pause button takes the turn as a pause (PauseOnFocusLoss).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class LandscapeHint : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LandscapeHint>& d);

    engine::Ref<engine::Object> hint;  // shown while the screen is wider than tall

    void Start() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};
