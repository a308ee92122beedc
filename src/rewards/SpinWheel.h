#pragma once
// SpinWheel: the spin page's behaviour around the engine's prize wheel. One free spin per run of
// the app, then one more for each rewarded video; the prize (stars, keys or diamonds; other labels
// pay nothing) is paid when the wheel stops and shown on the reward panel.
//
// The prize is drawn when the wheel starts turning and kept in the store until it is paid, so
// leaving the page mid-spin (the wheel waits) or reloading the scene or quitting mid-spin (the next
// SpinWheel pays it when it starts, and shows it on the panel) never loses it. The component sits
// on an object that is always active, so that happens even before the page is opened again.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/widgets/PrizePiece.h"

namespace engine {
class AuthoredCheck;
class Button;
class Image;
class Object;
class PrizeWheel;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class SpinWheel : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<SpinWheel>& d);

    static inline engine::Ref<SpinWheel> instance;
    // A spin was started in this run of the app; survives scene loads, not the app's end.
    static inline bool isSpinWheelDone = false;
    // Spins started in this run of the app, for the report.
    static inline int spinsStarted = 0;

    engine::Ref<engine::PrizeWheel> wheel;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::Button> watchVideoButton;
    engine::Ref<engine::Object> rewardPanel;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> txt;
    // The panel's heading and its button's label, as laid out for a prize; a piece that pays
    // nothing says `emptyTitle` and `emptyButtonText` there instead.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> collectLabel;
    std::string emptyTitle;
    std::string emptyButtonText;

    // At load: every piece of the wheel needs a label that pays ("Stars", "Keys", "Diamonds") and
    // an amount of 0 or more; a piece without is refused and never drawn (its chance becomes 0).
    void CheckAuthored(engine::AuthoredCheck& check);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to the spin button.
    void SpinButtonPressed();
    void GoHome();
    void ClosePanel();
    void OnWatchVideo();
    void ExtraSpinSuccessEvent();

    // The drawn prize of a spin not yet paid, as a small JSON text; empty when none waits.
    static constexpr const char* kPendingPrizeKey = "SpinWheel_PendingPrize";

private:
    void OnSpinStarted();
    void OnSpinEnded(const engine::PrizePiece& piece);
    // Pays and shows `piece`, then forgets the stored prize.
    void Award(const engine::PrizePiece& piece);
    void SetSpinButton(bool shown, bool pressable);
    // Whether one of the wheel's pieces pays `piece`: a stored prize is paid only then.
    bool WheelPays(const engine::PrizePiece& piece) const;
    // The heading and button label for a prize or for none.
    void Word(bool paid);

    std::string wonTitle_;     // the heading as laid out
    std::string collectText_;  // the button's label as laid out
};

}  // namespace _0_Quarrion::Scripts
