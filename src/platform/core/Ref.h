#pragma once
// Ref<T>: a non-owning handle to an Object or Component that reads as null once its target is
// destroyed. The scene owns every object; everyone else, including deferred work, holds a Ref.

#include <cassert>
#include <type_traits>

#include "platform/core/Handle.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? target->Id() : HandleId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null if it was never set or has been destroyed.
    T* Get() const { return HandleTable::Instance().Resolve(id_) ? ptr_ : nullptr; }
    // Reaching through a null Ref is a bug in the caller: debug builds stop right here.
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref: used after its target was destroyed, or never set");
        return target;
    }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    // Searching a long list for one live object resolves only the entry that points at it.
    bool operator==(const T* other) const { return other ? ptr_ == other && Get() : !Get(); }

private:
    T* ptr_ = nullptr;
    HandleId id_{};
};

}  // namespace engine
