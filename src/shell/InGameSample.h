#pragma once
// InGameSample: the sample play page. Its win and fail buttons only become pressable after a few
// seconds, as a level would take some time; each reports the result and opens its result page.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

namespace engine {
class Button;
}

class InGameSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<InGameSample>& d);

    static inline engine::Ref<InGameSample> Instance;

    engine::Ref<engine::Button> LCBtn;
    engine::Ref<engine::Button> LFBtn;
    engine::GameDuration enableAfterSeconds = engine::GameSeconds(3);

    void Awake() override;
    void Start() override;

    void EnableBtns();
    void ShowLevelComplete();
    void ShowLevelFail();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::InGame; }

private:
    void SetPressable(bool pressable);
};
