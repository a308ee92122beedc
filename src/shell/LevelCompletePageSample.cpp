/*
 * Publishes itself and then hides, so that the play page can open it later through Instance. Next
 * reports a step before loading the menu scene; Retry loads the play scene and reports nothing.
 */
#include "shell/LevelCompletePageSample.h"

#include "platform/core/ComponentRegistry.h"

void LevelCompletePageSample::Describe(engine::ComponentDescriptor<LevelCompletePageSample>& d) {
    d.Field("nextLevelNumber", &LevelCompletePageSample::nextLevelNumber);
    d.Method("NextClick", &LevelCompletePageSample::NextClick)
        .Method("RetryClick", &LevelCompletePageSample::RetryClick);
}

void LevelCompletePageSample::Awake() {
    Instance = this;
    Close();
}

void LevelCompletePageSample::NextClick() {
    Report(AdManager::Actiontype::LC_Next, nextLevelNumber);
    LoadScene("MenuSample");
}

void LevelCompletePageSample::RetryClick() {
    LoadScene("InGameSample");
}
