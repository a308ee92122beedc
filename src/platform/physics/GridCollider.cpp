#include "platform/physics/GridCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"

namespace engine {

bool GridCollider::IsLarge(const Bounds2D& box) {
    const Vec2 half = box.Extents();
    return half.x > kLargeReach * kCellSize || half.y > kLargeReach * kCellSize;
}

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
        reach_ = std::max({reach_, half.x, half.y});
        const Vec2 centre = box.Center();
        const CellRange at = CellsOf({centre, centre});
        Cover(at.x0, at.y0);
    }
    File({&collider, box, slot});
}

void GridCollider::File(const Entry& entry) {
    Place place{kAside, 0};
    if (!IsLarge(entry.box)) {
        const Vec2 centre = entry.box.Center();
        const CellRange at = CellsOf({centre, centre});
        place.cell = CellIndex(at.x0, at.y0);
    }
    std::vector<Entry>& list = ListOf(place);
    place.index = static_cast<int>(list.size());
    list.push_back(entry);
    if (place.cell != kAside) occupied_[static_cast<size_t>(place.cell)] = 1;
    places_[static_cast<size_t>(entry.slot)] = place;
}

// Swap-removes the box from its list, telling the box moved into its place where it now is.
void GridCollider::Remove(const Collider2D& collider) {
    if (!Contains(collider)) return;
    const int slot = collider.gridSlot_;
    collider.gridSlot_ = -1;
    const Place place = places_[static_cast<size_t>(slot)];
    std::vector<Entry>& list = ListOf(place);
    const auto index = static_cast<size_t>(place.index);
    list[index] = list.back();
    list.pop_back();
    if (index < list.size()) places_[static_cast<size_t>(list[index].slot)].index = place.index;
    if (place.cell != kAside && list.empty()) occupied_[static_cast<size_t>(place.cell)] = 0;
    free_.push_back(slot);
}

bool GridCollider::Contains(const Collider2D& collider) const {
    const int slot = collider.gridSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= places_.size()) return false;
    const Place& place = places_[static_cast<size_t>(slot)];
    const std::vector<Entry>& list = place.cell == kAside ? aside_ : cells_[static_cast<size_t>(place.cell)];
    const auto index = static_cast<size_t>(place.index);
    return index < list.size() && list[index].collider == &collider;
}

void GridCollider::Cover(int x, int y) {
    const int x1 = originX_ + width_ - 1;
    const int y1 = originY_ + height_ - 1;
    if (!cells_.empty() && x >= originX_ && y >= originY_ && x <= x1 && y <= y1) return;
    // Grown with room to spare, so a grid built brick by brick is refiled only a few times.
    constexpr int kMargin = 16;
    const int nx0 = (cells_.empty() ? x : std::min(x, originX_)) - kMargin;
    const int ny0 = (cells_.empty() ? y : std::min(y, originY_)) - kMargin;
    const int nx1 = (cells_.empty() ? x : std::max(x, x1)) + kMargin;
    const int ny1 = (cells_.empty() ? y : std::max(y, y1)) + kMargin;
    std::vector<std::vector<Entry>> old;
    old.swap(cells_);
    originX_ = nx0;
    originY_ = ny0;
    width_ = nx1 - nx0 + 1;
    height_ = ny1 - ny0 + 1;
    cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    occupied_.assign(cells_.size(), 0);
    for (const std::vector<Entry>& list : old) {
        for (const Entry& e : list) File(e);
    }
}

}  // namespace engine
