#pragma once
// GridCollider: the static boxes (the brick grid, the walls) filed in a uniform grid of square
// cells, the way a tile map files its tiles, so a moving circle looks only at the boxes in the
// cells its path crosses instead of asking a general-purpose tree. A box lies in every cell it
// reaches; boxes much larger than a cell (walls) are kept aside and looked at by every query.
// Internal to the physics module: the world adds and removes static colliders as Box2D does.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/Bounds2D.h"

namespace engine {

class Collider2D;

class GridCollider {
public:
    // World units; the smallest bricks are 0.8 units, so a brick lies in at most four cells.
    static constexpr float kCellSize = 1.0f;
    // Boxes larger than this many cells across are kept aside.
    static constexpr int kLargeCells = 8;

    struct Entry {
        Collider2D* collider = nullptr;  // null: a free slot
        Bounds2D box;
        uint32_t seen = 0;  // query stamp, so a box in several cells is reported once
    };

    // `collider` must not be in the grid yet; `box` is its shape in world units.
    void Add(Collider2D& collider, const Bounds2D& box);
    // Nothing happens for a collider that is not in the grid.
    void Remove(const Collider2D& collider);

    // Calls visit(const Entry&) once for every box that may reach into `area`.
    template <typename Visit>
    void Query(const Bounds2D& area, Visit&& visit);

private:
    struct CellRange {
        int x0, y0, x1, y1;
    };
    CellRange CellsOf(const Bounds2D& box) const;
    bool IsLarge(const Bounds2D& box) const;
    // Grows the cell array so it covers `range`, filing every small box again.
    void Cover(const CellRange& range);
    std::vector<int>& Cell(int x, int y) {
        return cells_[static_cast<size_t>(y - originY_) * width_ + static_cast<size_t>(x - originX_)];
    }

    std::vector<Entry> entries_;
    std::vector<int> free_;
    std::unordered_map<const Collider2D*, int> slots_;
    std::vector<int> large_;
    std::vector<std::vector<int>> cells_;
    int originX_ = 0;
    int originY_ = 0;
    size_t width_ = 0;
    size_t height_ = 0;
    uint32_t stamp_ = 0;
};

template <typename Visit>
void GridCollider::Query(const Bounds2D& area, Visit&& visit) {
    ++stamp_;
    for (int slot : large_) visit(static_cast<const Entry&>(entries_[static_cast<size_t>(slot)]));
    if (cells_.empty()) return;
    CellRange r = CellsOf(area);
    r.x0 = std::max(r.x0, originX_);
    r.y0 = std::max(r.y0, originY_);
    r.x1 = std::min(r.x1, originX_ + static_cast<int>(width_) - 1);
    r.y1 = std::min(r.y1, originY_ + static_cast<int>(height_) - 1);
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int slot : Cell(x, y)) {
                Entry& e = entries_[static_cast<size_t>(slot)];
                if (e.seen == stamp_) continue;
                e.seen = stamp_;
                visit(static_cast<const Entry&>(e));
            }
        }
    }
}

}  // namespace engine
