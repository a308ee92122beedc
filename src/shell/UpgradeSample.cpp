/*
 * Connects the sample page's two handlers, one leading on to the play scene and one back to the
 * level selection.
 */
#include "shell/UpgradeSample.h"

#include "platform/core/ComponentRegistry.h"
#include "shell/LevelSelectionSample.h"

void UpgradeSample::Describe(engine::ComponentDescriptor<UpgradeSample>& d) {
    d.Method("SelectUpgrade", &UpgradeSample::SelectUpgrade).Method("BackClick", &UpgradeSample::BackClick);
}

// Publishes the page before closing it, so it starts closed yet can be reached through Instance.
void UpgradeSample::Awake() {
    Instance = this;
    Close();
}

void UpgradeSample::SelectUpgrade() {
    Report(AdManager::Actiontype::Upgrade_Play);
    LoadScene("InGameSample");
}

void UpgradeSample::BackClick() {
    // Without a level selection page, going back just closes this one.
    Close();
    if (LevelSelectionSample::Instance) LevelSelectionSample::Instance->Open();
}
