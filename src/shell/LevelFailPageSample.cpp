#include "shell/LevelFailPageSample.h"

#include "platform/core/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<LevelFailPageSample>("LevelFailPageSample", [](auto& d) {
    d.Method("NextClick", &LevelFailPageSample::NextClick)
        .Method("RetryClick", &LevelFailPageSample::RetryClick);
});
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
