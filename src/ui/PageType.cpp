#include "ui/PageType.h"

#include "platform/core/ComponentRegistry.h"
#include "shell/AdManager.h"

void PageType::Describe(engine::ComponentDescriptor<PageType>& d) {
    d.Field("pageType", &PageType::pageType);
}

void PageType::OnEnable() {
    int value = static_cast<int>(pageType);
    if (value < 0 || value > 14) return;
    // The shell's page list names the same pages, but Exit and Help sit the other way round.
    auto reported = static_cast<AdManager::PageType>(value);
    if (pageType == GamePageType::Exit) reported = AdManager::PageType::exitPage;
    if (pageType == GamePageType::Help) reported = AdManager::PageType::Help;
    if (AdManager* shell = AdManager::Instance.Get()) shell->RunActions(reported, 1);
}
