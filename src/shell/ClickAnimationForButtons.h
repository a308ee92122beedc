#pragma once
// ClickAnimationForButtons: put once on a canvas, it gives every button under it a
// UIButtonClickAnimation, the buttons of pages and lists added later included (level buttons,
// reward rows), so no button of the game has to carry the squash by hand. A button whose scale
// is not (1, 1, 1) when it is found is left alone: something else drives its size.

#include <cstddef>

#include "platform/core/Component.h"

class ClickAnimationForButtons : public engine::Component {
public:
    void Start() override;
    // Looks again only when objects were added to or removed from the scene since the last look.
    void Update() override;

private:
    void AttachUnder(engine::Transform& node);

    size_t objectsSeen_ = 0;
};
