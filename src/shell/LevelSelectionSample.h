#pragma once
// LevelSelectionSample: the sample level list; choosing a level goes on to the sample upgrades.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

class LevelSelectionSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<LevelSelectionSample>& d);

    static inline engine::Ref<LevelSelectionSample> Instance;

    void Awake() override;
    void SelectLevel();
    void BackClick();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::LvlSelection; }
};
