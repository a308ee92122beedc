/*
 * Holds a button's pressed state, its colours and the calls a press makes. OnPointerDown and
 * OnPointerUp only set a flag, Refresh turns that flag and `interactable` into a tint on the
 * target graphic, and Click or Refuse runs the stored callbacks. Neither of those two checks the
 * button's state, so the caller has to choose between them first.
 */
#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace engine {
void Button::Describe(ComponentDescriptor<Button>& d) {
    d.Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("onClick", &Button::onClick);
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int Button::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Refuse() {
    // Iterates over a copy, because a callback may add another refused listener and reallocate the
    // vector.
    const auto refused = refused_;
    for (const auto& call : refused) call();
}

void Button::Click() {
    // Both lists are copied before the first call, so a handler that edits them cannot disturb the
    // loops below.
    const ClickBindings bindings = onClick;
    const auto listeners = listeners_;
    // A failing handler ends that handler only; the press and the frame go on.
    auto guarded = [this](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(GetObject().Path() + ": Button click failed: " + e.what());
        }
    };
    for (const ClickBinding& binding : bindings) guarded([&binding] { binding.Invoke(); });
    for (const auto& [id, listener] : listeners) guarded(listener);
}

// Tints directly instead of leaving it to Refresh, and drops a press that was still held.
void Button::OnDisable() {
    pressed_ = false;
    ApplyTint(normalColor);
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

// The disabled colour wins over the pressed one, so a button locked while held looks disabled.
void Button::Refresh(const UiNode&) {
    ApplyTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

Graphic* Button::Target() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return GetObject().GetComponent<Graphic>();
}

void Button::ApplyTint(Color tint) {
    if (Graphic* graphic = Target()) graphic->SetStateTint(tint);
}

}  // namespace engine
