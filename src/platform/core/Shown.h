#pragma once
// Showing and hiding the objects a component refers to. Most such references are optional in the
// scene files, so a missing one is skipped rather than an error.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

inline void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The object a component sits on.
inline void SetShown(Component* part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
}

template <typename T>
void SetShown(const Ref<T>& ref, bool shown) {
    SetShown(ref.Get(), shown);
}

}  // namespace engine
