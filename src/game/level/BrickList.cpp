/*
 * Keeps the entries in a vector for their order and a hash map from object address to entry index
 * for finding one without a walk. Removing flags an entry and drops its key, so indexes in the map
 * stay good until Sweep moves entries and corrects them. The standing count is kept apart because
 * the vector also holds flagged entries.
 */
#include "game/level/BrickList.h"

#include <stdexcept>

#include "platform/core/Object.h"

namespace _0_Quarrion::Scripts {

// An entry whose brick was destroyed may share its address with a newer object.
bool BrickList::Listed(const engine::Object& brick, size_t place) const {
    const Entry& entry = entries_[place];
    return !entry.gone && entry.brick.Get() == &brick;
}

// A null gets an entry and counts as standing, but has no key, so Remove cannot reach it.
void BrickList::emplace_back(engine::Object* brick) {
    if (brick) {
        auto found = places_.find(brick);
        if (found != places_.end() && Listed(*brick, found->second)) return;
    }
    if (brick) places_[brick] = entries_.size();
    entries_.push_back({brick, brick, false});
    ++standing_;
}

void BrickList::clear() {
    entries_.clear();
    places_.clear();
    standing_ = 0;
}

bool BrickList::Remove(const engine::Object& brick) {
    auto found = places_.find(&brick);
    if (found == places_.end() || !Listed(brick, found->second)) return false;
    entries_[found->second].gone = true;
    places_.erase(found);
    --standing_;
    // With five entries the third removal leaves three gone against two standing, and sweeps.
    if (entries_.size() - standing_ > standing_) Sweep();
    return true;
}

void BrickList::Sweep() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].gone) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        const Entry& entry = entries_[kept];
        if (entry.object) {
            auto found = places_.find(entry.object);
            // A newer brick at the same address may own this key with a later index; that place
            // must stay.
            if (found != places_.end() && found->second == i) found->second = kept;
        }
        ++kept;
    }
    entries_.resize(kept);
}

const BrickList::Brick& BrickList::operator[](size_t n) const {
    if (n >= standing_) throw std::out_of_range("BrickList: no brick " + std::to_string(n));
    for (const Brick& brick : *this) {
        if (n-- == 0) return brick;
    }
    throw std::logic_error("BrickList: the standing count is wrong");
}

const BrickList::Brick& BrickList::front() const {
    if (empty()) throw std::out_of_range("BrickList: empty");
    return *begin();
}

const BrickList::Brick& BrickList::back() const {
    for (size_t i = entries_.size(); i-- > 0;) {
        if (!entries_[i].gone) return entries_[i].brick;
    }
    throw std::out_of_range("BrickList: empty");
}

}  // namespace _0_Quarrion::Scripts
