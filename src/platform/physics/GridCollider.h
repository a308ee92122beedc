#pragma once
// GridCollider: the static boxes (the brick grid, the walls) filed in a uniform grid of square
// cells, the way a tile map files its tiles, so a moving circle looks only at the boxes near its
// path instead of asking a general-purpose tree. Each box is filed once, in the cell of its
// centre; the cells keep their boxes side by side in one shared pool (a cell's boxes one after
// another, with room to grow), and each row of cells has a bit per cell saying whether it holds
// any, so a query steps from one occupied cell to the next without looking at the empty ones and
// reads each cell's boxes without following a pointer; a count of boxes per block of 8x8 cells
// turns a query over empty ground (most of a ball's flight) away before it looks at a row. A query widens its
// area by the reach of the largest filed box so no box whose centre lies outside it is missed. Boxes much
// larger than a cell (walls) are kept aside and looked at by every query. Adding and removing a box costs the
// same however many are filed: a collider keeps its own slot. Internal to the physics module: the
// world adds and removes static colliders as Box2D does.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds2D.h"

namespace engine {

class Collider2D;

class GridCollider {
public:
    // World units; a Hard level's bricks are 0.8 units across, an Easy level's about two.
    static constexpr float kCellSize = 1.0f;
    // Boxes reaching farther than this many cells from their centre are kept aside.
    static constexpr int kLargeReach = 2;

    struct Entry {
        Collider2D* collider = nullptr;
        Bounds2D box;
    };

    // `collider` must not be in the grid yet; `box` is its shape in world units.
    void Add(Collider2D& collider, const Bounds2D& box);
    // Nothing happens for a collider that is not in the grid.
    void Remove(const Collider2D& collider);
    bool Contains(const Collider2D& collider) const;

    // Calls visit(const Entry&) once for every box that touches or reaches into `area`, and for
    // no other. The boxes may not be added or removed during the walk.
    template <typename Visit>
    void Query(const Bounds2D& area, Visit&& visit) const;

private:
    struct CellRange {
        int x0, y0, x1, y1;
    };
    // Where a slot's box is filed: its cell (kAside: the large boxes) and its index there.
    struct Place {
        int cell;
        int index;
    };
    static constexpr int kAside = -1;
    // A cell's boxes: pool_[first] on, `count` of them, room for `capacity` before it moves on.
    struct Cell {
        uint32_t first = 0;
        uint16_t count = 0;
        uint16_t capacity = 0;
    };
    static constexpr uint16_t kFirstCapacity = 2;  // most cells hold one or two bricks
    static constexpr int kBlockShift = 3;          // blocks of 8x8 cells

    static bool Touches(const Bounds2D& a, const Bounds2D& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
    }
    // The cell of each corner. Rounded down by hand: a call to floor per corner of every query
    // costs more than the query's arithmetic. Coordinates are within the play area's reach.
    static int CellOf(float v) {
        const float cells = v / kCellSize;
        const int truncated = static_cast<int>(cells);
        return cells < static_cast<float>(truncated) ? truncated - 1 : truncated;
    }
    static CellRange CellsOf(const Bounds2D& box) {
        return {CellOf(box.min.x), CellOf(box.min.y), CellOf(box.max.x), CellOf(box.max.y)};
    }
    static bool IsLarge(const Bounds2D& box);
    // Grows the cell array so it covers the cell (x, y), filing every box again.
    void Cover(int x, int y);
    int CellIndex(int x, int y) const { return (y - originY_) * width_ + (x - originX_); }
    // The box at `index` in the cell (or aside) a place names.
    Entry& At(const Place& place, int index) {
        const auto at = static_cast<size_t>(index);
        return place.cell == kAside ? aside_[at] : pool_[cells_[static_cast<size_t>(place.cell)].first + at];
    }
    int CountAt(const Place& place) const {
        return place.cell == kAside ? static_cast<int>(aside_.size())
                                    : cells_[static_cast<size_t>(place.cell)].count;
    }
    // Files `entry` under `slot`, last of its cell.
    void File(const Entry& entry, int slot);
    // The cell's boxes moved to the end of the pool with twice the room.
    void Widen(Cell& cell);
    void MarkOccupied(int cell, bool occupied);
    uint32_t& BlockCount(int cell);
    // Whether a block of the cells x0..x1, y0..y1 (from the grid's origin) holds a box.
    bool AnyInBlocks(int x0, int y0, int x1, int y1) const;

    std::vector<Place> places_;  // by slot
    std::vector<int> free_;      // slots of removed boxes, for the next ones
    std::vector<Entry> aside_;
    std::vector<Cell> cells_;
    std::vector<Entry> pool_;
    // By row, a bit per cell, set while the cell holds a box: most cells a path crosses hold
    // none, and a row's bits find the few that do.
    std::vector<uint64_t> rowBits_;
    int wordsPerRow_ = 0;
    std::vector<uint32_t> blocks_;  // boxes filed in each block of cells, by block row
    int blocksPerRow_ = 0;
    float reach_ = 0;  // the largest half size of a box filed in a cell; never shrinks
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
};

inline bool GridCollider::AnyInBlocks(int x0, int y0, int x1, int y1) const {
    for (int by = y0 >> kBlockShift; by <= y1 >> kBlockShift; ++by) {
        const uint32_t* row = &blocks_[static_cast<size_t>(by * blocksPerRow_)];
        for (int bx = x0 >> kBlockShift; bx <= x1 >> kBlockShift; ++bx) {
            if (row[bx]) return true;
        }
    }
    return false;
}

template <typename Visit>
void GridCollider::Query(const Bounds2D& area, Visit&& visit) const {
    for (const Entry& e : aside_) {
        if (Touches(e.box, area)) visit(e);
    }
    if (cells_.empty()) return;
    CellRange r = CellsOf({area.min - Vec2{reach_, reach_}, area.max + Vec2{reach_, reach_}});
    r.x0 = std::max(r.x0, originX_);
    r.y0 = std::max(r.y0, originY_);
    r.x1 = std::min(r.x1, originX_ + width_ - 1);
    r.y1 = std::min(r.y1, originY_ + height_ - 1);
    if (r.x0 > r.x1) return;  // beside the grid
    const int bit0 = r.x0 - originX_;
    const int bit1 = r.x1 - originX_;
    if (!AnyInBlocks(bit0, r.y0 - originY_, bit1, r.y1 - originY_)) return;
    const int word0 = bit0 >> 6;
    const int word1 = bit1 >> 6;
    for (int y = r.y0; y <= r.y1; ++y) {
        const int row = (y - originY_) * width_;
        const uint64_t* bits = &rowBits_[static_cast<size_t>((y - originY_) * wordsPerRow_)];
        for (int word = word0; word <= word1; ++word) {
            uint64_t cellsHere = bits[word];
            if (word == word0) cellsHere &= ~uint64_t{0} << (bit0 & 63);
            if (word == word1) cellsHere &= ~uint64_t{0} >> (63 - (bit1 & 63));
            while (cellsHere) {
                const int x = word * 64 + std::countr_zero(cellsHere);
                cellsHere &= cellsHere - 1;
                const Cell& cell = cells_[static_cast<size_t>(row + x)];
                const Entry* e = &pool_[cell.first];
                for (const Entry* end = e + cell.count; e != end; ++e) {
                    if (Touches(e->box, area)) visit(*e);
                }
            }
        }
    }
}

}  // namespace engine
