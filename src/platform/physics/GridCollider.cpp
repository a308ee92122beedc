/*
 * Files collider boxes in a uniform grid, each in the one cell that holds its centre, with large
 * boxes kept in a separate list. A collider carries a slot number into places_, which says where
 * its entry lies, so removal needs no search. Cells are runs inside one shared pool_, while
 * rowBits_ and blocks_ sum up which cells are in use and must change along with the cell counts.
 * Growing the grid renumbers the cells and refiles their boxes, but slots stay the same.
 */
#include "platform/physics/GridCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"

namespace engine {

bool GridCollider::IsLarge(const Bounds2D& box) {
    const Vec2 half = box.Extents();
    return half.x > kLargeReach * kCellSize || half.y > kLargeReach * kCellSize;
}

// The collider must not be filed already: a second Add would overwrite its slot number and strand
// the first entry.
void GridCollider::Add(Collider2D& collider, const Bounds2D& box) {
    int slot;
    if (free_.empty()) {
        slot = static_cast<int>(places_.size());
        places_.push_back({});
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    collider.gridSlot_ = slot;
    if (!IsLarge(box)) {
        const Vec2 half = box.Extents();
        // A box is filed by its centre alone, so it can stick out of its cell by up to this much.
        // Remove does not lower it.
        reach_ = std::max({reach_, half.x, half.y});
        const Vec2 centre = box.Center();
        const CellRange at = CellsOf({centre, centre});
        // Has to come before File, which indexes cells_ without checking that the cell exists.
        Cover(at.x0, at.y0);
    }
    File({&collider, box}, slot);
}

void GridCollider::File(const Entry& entry, int slot) {
    Place place{kAside, 0};
    if (IsLarge(entry.box)) {
        place.index = static_cast<int>(aside_.size());
        aside_.push_back(entry);
    } else {
        const Vec2 centre = entry.box.Center();
        const CellRange at = CellsOf({centre, centre});
        place.cell = CellIndex(at.x0, at.y0);
        Cell& cell = cells_[static_cast<size_t>(place.cell)];
        // Widen may reallocate pool_, but this reference points into cells_ and stays good.
        if (cell.count == cell.capacity) Widen(cell);
        place.index = cell.count;
        pool_[cell.first + cell.count++] = entry;
        if (cell.count == 1) MarkOccupied(place.cell, true);
        ++BlockCount(place.cell);
    }
    places_[static_cast<size_t>(slot)] = place;
}

// Moves the cell's run to the end of the pool with double the room: a full run of 4 in a pool of
// 100 restarts at 100 with room for 8. Places stay right because their index counts from the run's
// start. The old run lies idle until Cover rebuilds the pool.
void GridCollider::Widen(Cell& cell) {
    const uint16_t capacity = cell.capacity == 0 ? kFirstCapacity : static_cast<uint16_t>(cell.capacity * 2);
    const auto first = static_cast<uint32_t>(pool_.size());
    pool_.resize(pool_.size() + capacity);
    std::copy_n(pool_.begin() + cell.first, cell.count, pool_.begin() + first);
    cell.first = first;
    cell.capacity = capacity;
}

uint32_t& GridCollider::BlockCount(int cell) {
    const int y = cell / width_;
    const int x = cell - y * width_;
    return blocks_[static_cast<size_t>((y >> kBlockShift) * blocksPerRow_ + (x >> kBlockShift))];
}

// One bit per column, 64 to a word: column 70 is bit 6 of its row's second word.
void GridCollider::MarkOccupied(int cell, bool occupied) {
    const int y = cell / width_;
    const int x = cell - y * width_;
    uint64_t& word = rowBits_[static_cast<size_t>(y * wordsPerRow_ + (x >> 6))];
    const uint64_t bit = uint64_t{1} << (x & 63);
    word = occupied ? word | bit : word & ~bit;
}

// Swap-removes the box from its cell (or from aside), telling the box moved into its place where
// it now is.
void GridCollider::Remove(const Collider2D& collider) {
    if (!Contains(collider)) return;
    const int slot = collider.gridSlot_;
    collider.gridSlot_ = -1;
    const Place place = places_[static_cast<size_t>(slot)];
    const int last = CountAt(place) - 1;
    if (place.index != last) {
        Entry& hole = At(place, place.index);
        hole = At(place, last);
        // Read after the copy, so hole.collider is now the box that moved, not the one being
        // removed.
        places_[static_cast<size_t>(hole.collider->gridSlot_)].index = place.index;
    }
    if (place.cell == kAside) {
        aside_.pop_back();
    } else {
        Cell& cell = cells_[static_cast<size_t>(place.cell)];
        if (--cell.count == 0) MarkOccupied(place.cell, false);
        --BlockCount(place.cell);
    }
    free_.push_back(slot);
}

// A slot number alone proves nothing, since slots are reused and removed entries are not wiped.
// The index must lie within the live count and the entry must name this very collider.
bool GridCollider::Contains(const Collider2D& collider) const {
    const int slot = collider.gridSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= places_.size()) return false;
    const Place& place = places_[static_cast<size_t>(slot)];
    if (place.index >= CountAt(place)) return false;
    const auto index = static_cast<size_t>(place.index);
    const Entry& e =
        place.cell == kAside ? aside_[index] : pool_[cells_[static_cast<size_t>(place.cell)].first + index];
    return e.collider == &collider;
}

void GridCollider::Cover(int x, int y) {
    const int x1 = originX_ + width_ - 1;
    const int y1 = originY_ + height_ - 1;
    if (!cells_.empty() && x >= originX_ && y >= originY_ && x <= x1 && y <= y1) return;
    // Grown with room to spare, so a grid built brick by brick is refiled only a few times.
    constexpr int kMargin = 16;
    // A first box in cell (5, 3) gives columns -11 to 21, 33 in all. A later one in column 22
    // widens that to -27 to 38.
    const int nx0 = (cells_.empty() ? x : std::min(x, originX_)) - kMargin;
    const int ny0 = (cells_.empty() ? y : std::min(y, originY_)) - kMargin;
    const int nx1 = (cells_.empty() ? x : std::max(x, x1)) + kMargin;
    const int ny1 = (cells_.empty() ? y : std::max(y, y1)) + kMargin;
    std::vector<Cell> oldCells;
    std::vector<Entry> oldPool;
    oldCells.swap(cells_);
    oldPool.swap(pool_);
    originX_ = nx0;
    originY_ = ny0;
    width_ = nx1 - nx0 + 1;
    height_ = ny1 - ny0 + 1;
    wordsPerRow_ = (width_ + 63) / 64;
    cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    rowBits_.assign(static_cast<size_t>(wordsPerRow_) * static_cast<size_t>(height_), 0);
    constexpr int kBlock = 1 << kBlockShift;
    blocksPerRow_ = (width_ + kBlock - 1) / kBlock;
    blocks_.assign(static_cast<size_t>(blocksPerRow_) * static_cast<size_t>((height_ + kBlock - 1) / kBlock),
                   0);
    // In the old cells' order, each cell's boxes in theirs: a cell's boxes keep their order.
    for (const Cell& cell : oldCells) {
        for (uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
            const Entry& e = oldPool[i];
            // The new origin and width change cell numbers, so each place is written again under
            // its old slot. Large boxes have no cell and stay put.
            File(e, e.collider->gridSlot_);
        }
    }
}

}  // namespace engine
