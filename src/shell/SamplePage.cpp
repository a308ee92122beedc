/*
 * Activates a page before reporting it, and passes reports and scene loads on to the shell and the
 * engine, doing nothing where either is absent.
 */
#include "shell/SamplePage.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

void SamplePage::Open() {
    GetObject().SetActive(true);
    if (AdManager::Instance) AdManager::Instance->RunActions(Page(), 1);
}

void SamplePage::Close() {
    GetObject().SetActive(false);
}

void SamplePage::Report(AdManager::Actiontype action, int LvlNo) {
    if (AdManager::Instance) AdManager::Instance->RunActions(action, LvlNo);
}

void SamplePage::LoadScene(const std::string& name) const {
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Scenes().LoadScene(name);
}
