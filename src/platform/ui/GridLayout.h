#pragma once
// GridLayout: places its active children in rows of `columns` cells from the top, the block of
// columns centred across the element's width, at every layout pass; children are anchored to the
// element's top-left corner and sized to the cell; children being destroyed are left out. With fitHeight the
// element's own height follows its rows, so a scroll view knows how far its list goes. Objects created or
// removed as the list changes (level buttons) are placed at the next pass. With fillRows the rows
// share the element's height instead, each at least cellSize tall: a palette stretched by its
// anchors on a tall screen gets taller cells.

#include "platform/core/Component.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class GridLayout : public Component, public UiRefresh {
public:
    static void Describe(ComponentDescriptor<GridLayout>& d);

    Vec2 cellSize{200, 200};  // canvas units
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};  // kept free on the left and right (x) and at the top and bottom (y)
    int columns = 1;
    bool fitHeight = true;
    bool fillRows = false;

    // Canvas units from the top edge to the bottom of the last row, padding included.
    float ContentHeight(int childCount) const;
    void Refresh(const UiNode& self) override;
};

}  // namespace engine
