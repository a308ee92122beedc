#pragma once
// RatePageHandler: the rate prompt the shell opens after chosen levels. A row of stars; four or
// more lead to the game's store page, fewer only to a thank-you, and either answer ends the asking
// for good ("IsRated"). It lives with the shell, so the prompt opened by the next-level press
// stays on screen while the game scene reloads under it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/ShellPopups.h"

namespace engine {
class Object;
}

class RatePageHandler : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<RatePageHandler>& d);

    static inline engine::Ref<RatePageHandler> Instance;

    engine::Ref<engine::Object> MainObj;                 // the prompt's panel
    engine::Ref<engine::Object> PopUp;                   // its window, which slides in
    std::vector<engine::Ref<engine::Object>> FillStars;  // the filled stars, in row order
    engine::Ref<engine::Object> RateBtn;                 // leads to the store
    engine::Ref<engine::Object> ThankYouBtn;             // only thanks

    void Awake() override;

    void Open();
    // A star of the row, numbered from 1: fills the row up to it and offers the matching answer.
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
    // Hides the prompt without an answer: it may come again after another rating level.
    void Close();

    bool IsOpen() const;

    PopupOpenOrder openOrder;

private:
    void MarkRated();
};
