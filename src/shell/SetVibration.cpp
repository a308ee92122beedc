#include "shell/SetVibration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "shell/Vibration.h"

namespace {

const bool kRegistered = engine::RegisterComponent<SetVibration>("SetVibration", [](auto& d) {
    d.Field("vibrationOFF", &SetVibration::vibrationOFF)
        .Field("vibrationON", &SetVibration::vibrationON)
        .Method("SetVibrationBtn", &SetVibration::SetVibrationBtn);
});

}  // namespace

void SetVibration::OnEnable() {
    ShowFaces(Vibration::VibrationActive() != 0);
}

void SetVibration::SetVibrationBtn() {
    const bool switchingOff = Vibration::VibrationActive() == 1;
    Vibration::VibrationActive(switchingOff ? 0 : 1);
    ShowFaces(!switchingOff);
}

void SetVibration::ShowFaces(bool on) {
    if (vibrationOFF) vibrationOFF->SetActive(!on);
    if (vibrationON) vibrationON->SetActive(on);
}
