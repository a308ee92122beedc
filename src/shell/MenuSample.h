#pragma once
// MenuSample: the sample menu. It opens itself before the first frame; Play goes on to the sample
// level selection, and the video button earns sample coins through a rewarded video. The advert
// test buttons only log what an advert network would be asked; the crash button logs its intent and
// crashes nothing.

#include "platform/core/Ref.h"
#include "shell/SamplePage.h"

namespace engine {
class Text;
}

class MenuSample : public SamplePage {
public:
    static void Describe(engine::ComponentDescriptor<MenuSample>& d);

    static inline engine::Ref<MenuSample> Instance;

    engine::Ref<engine::Text> CoinsTxt;
    int coinsPerVideo = 1000;

    void Awake() override;
    void Start() override;

    void PlayClick();
    void GetReward();
    void RequestAdmobInterstitial();
    void ShowAdmobInterstitial();
    void RequestAdmobRewarded();
    void ShowAdmobRewarded();
    void ThrowUncaughtException();

protected:
    AdManager::PageType Page() const override { return AdManager::PageType::Menu; }

private:
    void ShowCoins(int coins);
};
