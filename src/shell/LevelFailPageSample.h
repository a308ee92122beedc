#pragma once
// LevelFailPageSample: the sample level-failed page: back to the sample menu, or play again.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

class LevelFailPageSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<LevelFailPageSample>& d);

    static inline engine::Ref<LevelFailPageSample> Instance;

    void Awake() override;
    void NextClick();
    void RetryClick();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::LFPage; }
};
