/*
 * Files boxes in a cell array that grows on demand, and takes them out again. A box owns a slot in
 * entries_, and the cells, large_ and slots_ refer to it by that number, which stays right when
 * entries_ reallocates. Remove works out the cells again from the stored box, so that box must not
 * change while filed. Cover has to run before new cells are indexed, since Cell checks no range.
 */
#include "platform/physics/GridCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

GridCollider::CellRange GridCollider::CellsOf(const Bounds2D& box) const {
    // A plain cast would round toward zero; floor puts -0.5 in cell -1 rather than 0.
    auto cell = [](float v) { return static_cast<int>(std::floor(v / kCellSize)); };
    return {cell(box.min.x), cell(box.min.y), cell(box.max.x), cell(box.max.y)};
}

bool GridCollider::IsLarge(const Bounds2D& box) const {
    const Vec2 size = box.Size();
    // With 1-unit cells the limit is 8 units, and a box exactly 8 across still counts as small.
    return size.x > kLargeCells * kCellSize || size.y > kLargeCells * kCellSize;
}

void GridCollider::Add(Collider2D& collider, const Bounds2D& box) {
    int slot;
    if (free_.empty()) {
        slot = static_cast<int>(entries_.size());
        entries_.push_back({});
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    slots_[&collider] = slot;
    if (IsLarge(box)) {
        entries_[static_cast<size_t>(slot)] = {&collider, box, 0};
        large_.push_back(slot);
        return;
    }
    const CellRange r = CellsOf(box);
    Cover(r);  // before the entry is filled in, so refiling does not file it twice
    entries_[static_cast<size_t>(slot)] = {&collider, box, 0};
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) Cell(x, y).push_back(slot);
    }
}

void GridCollider::Remove(const Collider2D& collider) {
    auto found = slots_.find(&collider);
    if (found == slots_.end()) return;
    const int slot = found->second;
    slots_.erase(found);
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (IsLarge(e.box)) {
        std::erase(large_, slot);
    } else {
        const CellRange r = CellsOf(e.box);
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) std::erase(Cell(x, y), slot);
        }
    }
    // The null collider marks the slot as free, so Cover passes over it when refiling.
    e = {};
    free_.push_back(slot);
}

void GridCollider::Cover(const CellRange& range) {
    const int x1 = originX_ + static_cast<int>(width_) - 1;
    const int y1 = originY_ + static_cast<int>(height_) - 1;
    if (!cells_.empty() && range.x0 >= originX_ && range.y0 >= originY_ && range.x1 <= x1 && range.y1 <= y1) {
        return;
    }
    // Grown with room to spare, so a grid built brick by brick is refiled only a few times.
    constexpr int kMargin = 16;
    const int nx0 = (cells_.empty() ? range.x0 : std::min(range.x0, originX_)) - kMargin;
    const int ny0 = (cells_.empty() ? range.y0 : std::min(range.y0, originY_)) - kMargin;
    const int nx1 = (cells_.empty() ? range.x1 : std::max(range.x1, x1)) + kMargin;
    const int ny1 = (cells_.empty() ? range.y1 : std::max(range.y1, y1)) + kMargin;
    originX_ = nx0;
    originY_ = ny0;
    width_ = static_cast<size_t>(nx1 - nx0 + 1);
    height_ = static_cast<size_t>(ny1 - ny0 + 1);
    // Cell indices depend on origin and width, so the old filing is dropped and rebuilt. A first
    // range of 0 to 9 gives columns -16 to 25, 42 in all.
    cells_.assign(width_ * height_, {});
    for (size_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (!e.collider || IsLarge(e.box)) continue;
        const CellRange r = CellsOf(e.box);
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) Cell(x, y).push_back(static_cast<int>(slot));
        }
    }
}

}  // namespace engine
