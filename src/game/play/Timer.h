#pragma once
// Timer: the play clock on the in-game page and the pause panel. It counts game time from the
// first launch of the level until the level ends, across lives; one timer per scene.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace _0_Quarrion::Scripts {

class Timer : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<Timer>& d);

    static inline engine::Ref<Timer> instance;

    float totalTime = 0;      // seconds of play
    bool startTimer = false;  // set by the launch, cleared at the level's end
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> panelTimerText;

    // A second timer in the scene removes itself.
    void Awake() override;
    void Update() override;

    // "mm:ss", minutes padded to two digits but never cut ("100:00").
    static std::string Format(float seconds);
};

}  // namespace _0_Quarrion::Scripts
