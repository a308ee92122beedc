/*
 * Drives a sample level: Awake locks both result buttons, Start opens the page and schedules their
 * release, and a press reports the result and then opens the matching result page through its
 * static Instance.
 */
#include "shell/InGameSample.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "shell/LevelCompletePageSample.h"
#include "shell/LevelFailPageSample.h"

void InGameSample::Describe(engine::ComponentDescriptor<InGameSample>& d) {
    d.Field("LCBtn", &InGameSample::LCBtn)
        .Field("LFBtn", &InGameSample::LFBtn)
        .Field("enableAfterSeconds", &InGameSample::enableAfterSeconds);
    d.Method("EnableBtns", &InGameSample::EnableBtns)
        .Method("ShowLevelComplete", &InGameSample::ShowLevelComplete)
        .Method("ShowLevelFail", &InGameSample::ShowLevelFail);
}

void InGameSample::Awake() {
    Instance = this;
    SetPressable(false);
}

void InGameSample::Start() {
    Open();
    // EnableBtns is registered under this name in Describe.
    Invoke("EnableBtns", enableAfterSeconds);
}

void InGameSample::EnableBtns() {
    SetPressable(true);
}

void InGameSample::ShowLevelComplete() {
    Report(AdManager::Actiontype::Lvl_Win);
    // Open sends its own page report, so the shell hears of the win first and the page second.
    if (LevelCompletePageSample::Instance) LevelCompletePageSample::Instance->Open();
}

void InGameSample::ShowLevelFail() {
    Report(AdManager::Actiontype::Lvl_Fail);
    if (LevelFailPageSample::Instance) LevelFailPageSample::Instance->Open();
}

void InGameSample::SetPressable(bool pressable) {
    if (LCBtn) LCBtn->interactable = pressable;
    if (LFBtn) LFBtn->interactable = pressable;
}
