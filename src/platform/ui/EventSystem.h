#pragma once
// EventSystem: turns touches (the mouse is touch 0) into presses, drags and scrolls on the UI,
// and holds the currently selected element: the button whose press fires is selected just before
// its calls run, so a handler can read the pressed button's name. Touches hit-test the canvases
// in drawing order, topmost first; the first raycast target under the finger takes the touch,
// so an overlay above a button swallows its presses. Add it to the engine after the InputSystem:
// its BeginFrame dispatches the touches that system has just published. One at a time is current.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Canvas;
class Object;
class Scene;

class EventSystem : public EngineSystem {
public:
    // Canvas units a finger must move before a touch on a scroll view becomes a scroll.
    static constexpr float kDragThreshold = 20.0f;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system made last and not yet destroyed, or null.
    static EventSystem* Current();

    // The selected element, or null (also once it is destroyed).
    Object* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(Object* object) { selected_ = object; }

    void BeginFrame() override;

    // Presses the button on `object` as a finger would: pointer down and up on it, selection,
    // then its calls. False (and nothing happens) when the object is inactive or has no
    // interactable button (a switched-on button that is not interactable hears its refusal).
    bool Press(Object& object);
    // Press on the first active object of that name (automation: --press NAME@SECONDS).
    bool PressNamed(Scene& scene, const std::string& name);

    // The topmost raycast target under a screen point (pixels, origin bottom-left), or null.
    Object* HitTest(Vec2 screen);

    // True while the touch of `fingerId` (this frame's, its Ended frame included) went down on a
    // raycast target: such a touch belongs to the UI, and play must not read it as a drag or tap.
    bool TouchBeganOnUi(int fingerId) const { return uiTouches_.count(fingerId) > 0; }

private:
    struct Pointer {
        Ref<Object> pressed;     // the element taking the press
        Ref<Object> dragTarget;  // the scroll view under it, if any
        Vec2 pressPosition;
        float canvasScale = 1;
        bool dragging = false;
        bool clickable = true;
    };
    void Began(const Touch& touch);
    void Moved(Pointer& pointer, const Touch& touch);
    void Ended(Pointer& pointer, const Touch& touch);
    const std::vector<std::pair<Canvas*, std::vector<UiNode>>>& Layout();

    Ref<Object> selected_;
    std::map<int, Pointer> pointers_;
    std::set<int> uiTouches_;  // fingers whose touch began on a raycast target
    std::vector<std::pair<Canvas*, std::vector<UiNode>>> layout_;
    bool layoutFresh_ = false;
    EventSystem* previous_ = nullptr;
};

}  // namespace engine
