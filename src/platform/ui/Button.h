#pragma once
// Button: a pressable UI element. A press is a touch that goes down and comes up inside the same
// button (a drag that turns into a scroll is no press); the EventSystem then makes the button the
// selected element and runs its authored click bindings, then the listeners added in code. While
// a finger is down on it, its target graphic (the Image on the same object unless set) shows the
// pressed tint; when not interactable it shows the disabled tint and ignores presses. A switched
// off Button ignores presses too and shows its normal colours.

#include <functional>
#include <vector>

#include "platform/ui/ClickBinding.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Button : public Component, public PointerListener, public UiRefresh {
public:
    static void Describe(ComponentDescriptor<Button>& d);

    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;  // null: the Graphic on this object
    ClickBindings onClick;

    // Adds a listener run on every press after the authored bindings; returns its id.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // Runs when a press goes down and up on this button while it is switched on but not
    // interactable (a locked level): what says "not now" to the player.
    void AddRefusedListener(std::function<void()> listener) { refused_.push_back(std::move(listener)); }
    void Refuse();

    // Active, enabled and interactable: presses get through.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed_; }
    // Runs the press's calls (bindings, then listeners) without any selection or checks. A
    // listener may add or remove listeners; the change applies from the next press.
    void Click();

    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // Keeps the target graphic's tint in step with the button's state.
    void Refresh(const UiNode& self) override;

private:
    Graphic* Target() const;
    void ApplyTint(Color tint);

    std::vector<std::pair<int, std::function<void()>>> listeners_;
    std::vector<std::function<void()>> refused_;
    int nextListener_ = 1;
    bool pressed_ = false;
};

}  // namespace engine
