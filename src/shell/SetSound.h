#pragma once
// SetSound: the sound button of the settings page. Its two faces show the stored switch whenever
// the page opens; a press flips the game sound, silencing or restoring everything at once.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

class SetSound : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<SetSound>& d);

    engine::Ref<engine::Object> soundOFF;  // the face shown while sound is off
    engine::Ref<engine::Object> soundOn;   // the face shown while it is on

    void OnEnable() override;
    // Bound to the button: on becomes off; off, or anything unexpected in the store, becomes on.
    void SetSoundBtn();

private:
    void ShowFaces(bool on);
};

}  // namespace _0_Quarrion::Scripts
