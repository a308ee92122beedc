/*
 * Starts hidden but reachable through Instance, and leaves by loading a scene: the menu or the
 * level again. Neither button reports an action, unlike Next on the level-complete page.
 */
#include "shell/LevelFailPageSample.h"

#include "platform/core/ComponentRegistry.h"

void LevelFailPageSample::Describe(engine::ComponentDescriptor<LevelFailPageSample>& d) {
    d.Method("NextClick", &LevelFailPageSample::NextClick)
        .Method("RetryClick", &LevelFailPageSample::RetryClick);
}

void LevelFailPageSample::Awake() {
    Instance = this;
    Close();
}

void LevelFailPageSample::NextClick() {
    LoadScene("MenuSample");
}

void LevelFailPageSample::RetryClick() {
    LoadScene("InGameSample");
}
