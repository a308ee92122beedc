#pragma once
// SetVibration: the vibration button of the settings page. Its two faces show the stored setting
// whenever the page opens, and a press flips the setting without a test buzz.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class SetVibration : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<SetVibration>& d);

    engine::Ref<engine::Object> vibrationOFF;  // the face shown while vibration is off
    engine::Ref<engine::Object> vibrationON;   // the face shown while it is on

    void OnEnable() override;
    // Bound to the button: on becomes off; off, or anything unexpected in the store, becomes on.
    void SetVibrationBtn();

private:
    void ShowFaces(bool on);
};
