/*
 * Tracks one Pointer record per finger from touch down to release and decides whether the touch
 * becomes a press or a drag. BeginFrame marks the cached layout stale, then sends each touch to
 * Began, Moved or Ended according to its phase. Began fixes the press and drag targets, Moved may
 * turn the press into a drag, and Ended finishes the drag or fires the button. Press takes a
 * shorter path to the same button calls without any touch.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerListener.h"

namespace engine {
namespace {

EventSystem* current = nullptr;

// A live pointer or drag listener catches touches even without a graphic, so an invisible scroll
// area can still be dragged.
bool IsRaycastTarget(const Object& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->raycastTarget) {
            return true;
        }
        if (dynamic_cast<const PointerListener*>(component.get()) ||
            dynamic_cast<const DragListener*>(component.get())) {
            return true;
        }
    }
    return false;
}

// The nearest object from `object` up to the root with a live component of kind T.
template <typename T>
Object* FindUp(Object* object) {
    // Starts at the object itself, so a touch on a label inside a button finds the button. A null
    // object gives null, which lets callers pass a missed hit test straight in.
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& component : t->GetObject().Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.get())) return &t->GetObject();
        }
    }
    return nullptr;
}

template <typename T, typename F>
void ForEachLive(Object& object, F&& call) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<T*>(component.get())) call(*listener);
    }
}

}  // namespace

// The initialiser saves the old current system before the body replaces it, so the destructor can
// put it back.
EventSystem::EventSystem() : previous_(current) {
    current = this;
}

EventSystem::~EventSystem() {
    if (current == this) current = previous_;
}

EventSystem* EventSystem::Current() {
    return current;
}

const std::vector<std::pair<Canvas*, std::vector<UiNode>>>& EventSystem::Layout() {
    // Built at most once per frame, on the first hit test, and shared by the later ones. Objects
    // moved by a handler are therefore hit-tested at their old places until the next BeginFrame.
    if (!layoutFresh_) {
        std::vector<Canvas*> canvases = Canvas::RootCanvases();
        layout_.resize(canvases.size());
        for (size_t i = 0; i < canvases.size(); ++i) {
            layout_[i].first = canvases[i];
            UiLayout::Build(*canvases[i], layout_[i].second);
        }
        layoutFresh_ = true;
    }
    return layout_;
}

Object* EventSystem::HitTest(Vec2 screen) {
    const auto& layout = Layout();
    // Canvases and nodes are both in drawing order, so walking them backwards meets the topmost
    // element first.
    for (auto canvas = layout.rbegin(); canvas != layout.rend(); ++canvas) {
        const Vec2 point = canvas->first->ScreenToCanvas(screen);
        const auto& nodes = canvas->second;
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            if (node->Contains(point) && IsRaycastTarget(*node->object)) return node->object;
        }
    }
    return nullptr;
}

void EventSystem::BeginFrame() {
    layoutFresh_ = false;
    std::set<int> seen;
    for (const Touch& touch : Input::Touches()) {
        seen.insert(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            Began(touch);
            continue;
        }
        auto it = pointers_.find(touch.fingerId);
        // A finger with no record, because its Began was not seen here, is ignored until it goes
        // down again.
        if (it == pointers_.end()) continue;
        if (touch.phase == TouchPhase::Moved) Moved(it->second, touch);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Ended(it->second, touch);
            pointers_.erase(it);
        }
    }
    // Forgets fingers that are absent from this frame's touches. An ended finger is still in
    // `seen`, so TouchBeganOnUi keeps answering for it through its last frame.
    std::erase_if(pointers_, [&](const auto& entry) { return !seen.count(entry.first); });
    std::erase_if(uiTouches_, [&](int finger) { return !seen.count(finger); });
}

void EventSystem::Began(const Touch& touch) {
    Pointer pointer;
    pointer.pressPosition = touch.position;
    Object* hit = HitTest(touch.position);
    if (hit) {
        uiTouches_.insert(touch.fingerId);
    } else {
        // Finger ids are reused, so a new touch that misses the UI must clear what the last touch
        // with this id left behind.
        uiTouches_.erase(touch.fingerId);
    }
    // The two targets are looked up separately: for a button inside a scroll view, the button
    // takes the press and the scroll view the drag, until movement settles which one wins.
    pointer.pressed = FindUp<PointerListener>(hit);
    pointer.dragTarget = FindUp<DragListener>(hit);
    if (Object* drag = pointer.dragTarget.Get()) {
        // The scale stays 1 when the drag target is not found in a layout.
        if (auto node = UiLayout::Locate(*drag)) pointer.canvasScale = node->canvas->Scale();
    }
    pointers_[touch.fingerId] = pointer;
    if (Object* pressed = pointer.pressed.Get()) {
        PointerEvent event{touch.fingerId, touch.position};
        ForEachLive<PointerListener>(*pressed, [&](PointerListener& l) { l.OnPointerDown(event); });
    }
}

void EventSystem::Moved(Pointer& pointer, const Touch& touch) {
    Object* drag = pointer.dragTarget.Get();
    if (!drag) return;
    const PointerEvent event{touch.fingerId, touch.position};
    if (!pointer.dragging) {
        // Measured in canvas units so the threshold feels alike on different screens: at scale
        // 0.5, 12 pixels are 24 units and pass the limit of 20, while 8 pixels are 16 and do not.
        const Vec2 travelled = (touch.position - pointer.pressPosition) / pointer.canvasScale;
        if (travelled.Length() < kDragThreshold) return;
        pointer.dragging = true;
        // The drag takes the touch over for good. The pressed element gets its pointer up now, and
        // moving back under the threshold does not bring the click back.
        pointer.clickable = false;
        if (Object* pressed = pointer.pressed.Get()) {
            ForEachLive<PointerListener>(*pressed, [&](PointerListener& l) { l.OnPointerUp(event); });
        }
        ForEachLive<DragListener>(*drag, [&](DragListener& l) { l.OnBeginDrag(event); });
        // The first drag step carries the whole distance since the press, so the content catches
        // up with the finger; later steps carry only the frame's movement.
        ForEachLive<DragListener>(*drag, [&](DragListener& l) { l.OnDrag(event, travelled); });
        return;
    }
    const Vec2 delta = touch.deltaPosition / pointer.canvasScale;
    ForEachLive<DragListener>(*drag, [&](DragListener& l) { l.OnDrag(event, delta); });
}

void EventSystem::Ended(Pointer& pointer, const Touch& touch) {
    const PointerEvent event{touch.fingerId, touch.position};
    if (pointer.dragging) {
        if (Object* drag = pointer.dragTarget.Get()) {
            ForEachLive<DragListener>(*drag, [&](DragListener& l) { l.OnEndDrag(event); });
        }
        // The pressed element already had its pointer up when the drag began.
        return;
    }
    Object* pressed = pointer.pressed.Get();
    if (!pressed) return;
    // Sent before the click checks, so a cancelled touch or one released elsewhere also ends the
    // pressed state.
    ForEachLive<PointerListener>(*pressed, [&](PointerListener& l) { l.OnPointerUp(event); });
    if (!pointer.clickable || touch.phase != TouchPhase::Ended) return;
    // Compares the listeners found by walking up, not the raw hits, so going down on a button's
    // label and up on its background still counts as a click.
    if (FindUp<PointerListener>(HitTest(touch.position)) != pressed) return;
    Button* button = pressed->GetComponent<Button>();
    if (!button) return;
    if (!button->IsInteractable()) {
        if (button->IsActiveAndEnabled()) button->Refuse();
        return;
    }
    // Selection comes first because handlers may read CurrentSelected during Click.
    SetSelected(pressed);
    button->Click();
}

bool EventSystem::Press(Object& object) {
    Button* button = object.GetComponent<Button>();
    if (!object.ActiveInHierarchy() || !button) return false;
    if (!button->IsInteractable()) {
        if (button->IsActiveAndEnabled()) button->Refuse();
        return false;
    }
    // No touch stands behind this press, so the event carries finger id -1 and a zero position.
    const PointerEvent event{-1, {}};
    ForEachLive<PointerListener>(object, [&](PointerListener& l) { l.OnPointerDown(event); });
    ForEachLive<PointerListener>(object, [&](PointerListener& l) { l.OnPointerUp(event); });
    SetSelected(&object);
    button->Click();
    return true;
}

bool EventSystem::PressNamed(Scene& scene, const std::string& name) {
    Object* object = scene.Find(name);
    return object && Press(*object);
}

}  // namespace engine
