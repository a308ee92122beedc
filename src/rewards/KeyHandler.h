#pragma once
// KeyHandler: the key row of the chest page that follows a won level. Each held key fills one slot
// of the row; opening a chest spends the last key. When the keys run out the page offers a video
// for three fresh keys (on the first two run-outs of the page) and always the way back to the
// level-complete page. Keys past the last slot of the row are held but not drawn.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace _0_Quarrion::Scripts {

class ChestData;

class KeyHandler : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<KeyHandler>& d);

    static inline engine::Ref<KeyHandler> inst;

    int keyCount = 0;  // the key count as last read
    engine::Ref<engine::Button> watchVideoBtn;
    engine::Ref<engine::Button> backBtn;
    int count = 0;  // run-outs of the keys on this page
    // The page's chests: once every one is open only the way back is left to offer.
    std::vector<engine::Ref<ChestData>> chests;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReduceKey();
    // Three keys at least: a refill never takes away keys held beyond three.
    void ResetKeys();
    void WatchVideo();
    void ExtraKeysSuccessEvent();
    // The back button: the level-complete page, with this page hidden.
    void OnClick();
    // After a chest opened: with none left closed, the back button is all there is to press.
    void ChestOpened();
    // The stored refill alone, for a video that ends after its page is gone.
    static void RefillKeys();

private:
    // Shows or hides the empty marker of slot `slot`; slots past the row are skipped.
    void MarkSlot(int slot, bool empty);
    bool AllChestsOpen() const;
};

}  // namespace _0_Quarrion::Scripts
