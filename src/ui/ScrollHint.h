#pragma once
// ScrollHint: a small arrow at the foot of a scrolling list that shows while more of the list
// lies below the view, so a list cut off at the bottom reads as one that scrolls. It hides once
// the list is scrolled to its end, or when everything fits.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class ScrollHint : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ScrollHint>& d);

    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Object> hint;

    void Update() override;
};

}  // namespace _0_Quarrion::Scripts
