/*
 * Lays out an element's active children as a grid by writing their anchors, size and anchored
 * position, which the layout pass then reads when it places them. Refresh first gathers the usable
 * children, then derives the column block's left edge and the cell height, places each child, and
 * last adjusts the element's own height through ContentHeight. It keeps no state between passes,
 * so added or removed children need no bookkeeping.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Writes only what changed, so an idle list does not bump transform versions every frame.
void Place(RectTransform& rt, Vec2 size, Vec2 position) {
    const Vec2 corner{0, 1};
    if (rt.anchorMin != corner || rt.anchorMax != corner) rt.anchorMin = rt.anchorMax = corner;
    if (rt.sizeDelta != size) rt.sizeDelta = size;
    if (rt.AnchoredPosition() != position) rt.SetAnchoredPosition(position);
}

}  // namespace

void GridLayout::Describe(ComponentDescriptor<GridLayout>& d) {
    d.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("padding", &GridLayout::padding)
        .Field("columns", &GridLayout::columns)
        .Field("fitHeight", &GridLayout::fitHeight)
        .Field("fillRows", &GridLayout::fillRows);
}

float GridLayout::ContentHeight(int childCount) const {
    const int perRow = std::max(columns, 1);
    // Rounds up, so a part-filled row counts whole: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (childCount + perRow - 1) / perRow;
    return 2 * padding.y + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
}

void GridLayout::Refresh(const UiNode& self) {
    std::vector<RectTransform*> cells;
    for (Transform* child : GetTransform().Children()) {
        Object& object = child->GetObject();
        if (!object.ActiveSelf() || object.DestroyRequested()) continue;
        if (RectTransform* rt = object.GetComponent<RectTransform>()) cells.push_back(rt);
    }
    const int perRow = std::max(columns, 1);
    // A single short row is centred by its own width; with more rows the full column count sets
    // the width, so a short last row stays left-aligned under the others.
    const int used = std::min(perRow, static_cast<int>(cells.size()));
    const float blockWidth = used * cellSize.x + (used - 1) * spacing.x;
    const float left = std::max(padding.x, (self.rect.Size().x - blockWidth) * 0.5f);
    Vec2 cell = cellSize;
    if (fillRows && !cells.empty()) {
        const int rows = (static_cast<int>(cells.size()) + perRow - 1) / perRow;
        const float free = self.rect.Size().y - 2 * padding.y - (rows - 1) * spacing.y;
        // For 3 rows in a height of 1000 with spacing 10 and no padding, 980 is free and each cell
        // is about 327 tall.
        cell.y = std::max(cellSize.y, free / rows);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        const Vec2 pivotOffset{cells[i]->pivot.x * cell.x, (1 - cells[i]->pivot.y) * cell.y};
        // The anchor is the top-left corner and y points up, so rows go down through negative y.
        // The pivot offset is added because the position places the child's pivot, not its corner.
        const Vec2 position{left + column * (cell.x + spacing.x) + pivotOffset.x,
                            -(padding.y + row * (cell.y + spacing.y) + pivotOffset.y)};
        Place(*cells[i], cell, position);
    }
    if (!fitHeight) return;
    RectTransform* own = GetObject().GetComponent<RectTransform>();
    if (!own) return;
    const float wanted = ContentHeight(static_cast<int>(cells.size()));
    const float change = wanted - self.rect.Size().y;
    // Height is the anchor span plus sizeDelta, so adding the difference gives the wanted height
    // whatever the anchors are. The tolerance keeps rounding noise from rewriting it every pass.
    if (std::abs(change) > 1e-3f) own->sizeDelta.y += change;
}

}  // namespace engine
