#pragma once
// BrickList: the level's standing breakable bricks, in the order they were listed. Taking a brick
// out costs the same however many stand: its entry is only marked gone, and the marks are swept
// away once they outnumber the bricks still listed. Walking the list, its size and its n-th brick
// see only the bricks still listed, in listing order, as if each had been erased on the spot. A
// brick is listed at most once. Entries keep referring to bricks destroyed without being taken
// out (they read as null), as a list of references does.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

class BrickList {
public:
    using Brick = engine::Ref<engine::Object>;

    // Walks the bricks still listed, in listing order.
    class Iterator {
    public:
        using value_type = Brick;
        using difference_type = std::ptrdiff_t;
        using reference = const Brick&;
        using pointer = const Brick*;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        const Brick& operator*() const { return list_->entries_[index_].brick; }
        const Brick* operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class BrickList;
        Iterator(const BrickList* list, size_t index) : list_(list), index_(index) { Skip(); }
        void Skip() {
            while (index_ < list_->entries_.size() && list_->entries_[index_].gone) ++index_;
        }
        const BrickList* list_ = nullptr;
        size_t index_ = 0;
    };

    // Lists `brick` last; a brick already listed stays where it is.
    void emplace_back(engine::Object* brick);
    void clear();
    // Takes `brick` out of the list; false when it was not listed.
    bool Remove(const engine::Object& brick);

    size_t size() const { return standing_; }
    bool empty() const { return standing_ == 0; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, entries_.size()}; }
    // The n-th brick still listed (n < size()), counted in listing order.
    const Brick& operator[](size_t n) const;
    const Brick& front() const;
    const Brick& back() const;

private:
    struct Entry {
        Brick brick;
        const engine::Object* object;  // as listed, the key of its place
        bool gone;
    };

    // True when the entry at `place` lists `brick` now.
    bool Listed(const engine::Object& brick, size_t place) const;
    // Drops the gone entries, keeping the order of the others.
    void Sweep();

    std::vector<Entry> entries_;
    std::unordered_map<const engine::Object*, size_t> places_;
    size_t standing_ = 0;
};

}  // namespace _0_Quarrion::Scripts
