/*
 * Shows and flips the stored vibration setting through Vibration::VibrationActive, which is read
 * without an argument and written with one. After a press the faces follow the state computed
 * here, not a second read of the store.
 */
#include "shell/SetVibration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "shell/Vibration.h"

void SetVibration::Describe(engine::ComponentDescriptor<SetVibration>& d) {
    d.Field("vibrationOFF", &SetVibration::vibrationOFF)
        .Field("vibrationON", &SetVibration::vibrationON)
        .Method("SetVibrationBtn", &SetVibration::SetVibrationBtn);
}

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
