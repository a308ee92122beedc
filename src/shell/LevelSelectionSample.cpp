/*
 * Sits between the menu and the upgrades: it hides itself at Awake, is opened through Instance,
 * and moves on by opening a neighbouring page and closing itself rather than by loading a scene.
 */
#include "shell/LevelSelectionSample.h"

#include "platform/core/ComponentRegistry.h"
#include "shell/MenuSample.h"
#include "shell/UpgradeSample.h"

void LevelSelectionSample::Describe(engine::ComponentDescriptor<LevelSelectionSample>& d) {
    d.Method("SelectLevel", &LevelSelectionSample::SelectLevel)
        .Method("BackClick", &LevelSelectionSample::BackClick);
}

void LevelSelectionSample::Awake() {
    Instance = this;
    Close();
}

void LevelSelectionSample::SelectLevel() {
    Report(AdManager::Actiontype::LvlSelection_Play);
    if (UpgradeSample::Instance) UpgradeSample::Instance->Open();
    Close();
}

void LevelSelectionSample::BackClick() {
    Close();
    if (MenuSample::Instance) MenuSample::Instance->Open();
}
