#include "ui/ScrollHint.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/ScrollRect.h"

namespace _0_Quarrion::Scripts {
namespace {

// Within this share of the list's travel from the end, the list counts as scrolled to the bottom.
constexpr float kAtTheEnd = 0.02f;

}  // namespace

void ScrollHint::Describe(engine::ComponentDescriptor<ScrollHint>& d) {
    d.Field("scroll", &ScrollHint::scroll).Field("hint", &ScrollHint::hint);
}

void ScrollHint::Update() {
    if (!scroll || !hint) return;
    // 1 is the top of the list, 0 its bottom, and a list that fits reads 0 as well.
    const bool moreBelow = scroll->VerticalNormalizedPosition() > kAtTheEnd;
    if (hint->ActiveSelf() != moreBelow) hint->SetActive(moreBelow);
}

}  // namespace _0_Quarrion::Scripts
