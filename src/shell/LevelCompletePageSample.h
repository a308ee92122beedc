#pragma once
// LevelCompletePageSample: the sample level-complete page. Next reports the next-level step, which
// may bring the rate prompt, and goes back to the sample menu.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

class LevelCompletePageSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<LevelCompletePageSample>& d);

    static inline engine::Ref<LevelCompletePageSample> Instance;

    int nextLevelNumber = 3;  // the level number the next-level report carries

    void Awake() override;
    void NextClick();
    void RetryClick();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::LCPage; }
};
