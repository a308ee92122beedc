#pragma once
// UpgradeSample: the sample upgrade page; choosing an upgrade starts the sample play scene.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

class UpgradeSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<UpgradeSample>& d);

    static inline engine::Ref<UpgradeSample> Instance;

    void Awake() override;
    void SelectUpgrade();
    void BackClick();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::Upgrade; }
};
