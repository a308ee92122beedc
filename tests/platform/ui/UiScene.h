#pragma once
// A UI to poke at: an engine on the manual clock with input from injected touches and an event
// system, a 540x960 screen and one canvas (0.5 screen pixels per canvas unit). Elements are
// placed by canvas units; taps and drags are given in canvas units and turned into touches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::testing {

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        Screen::SetSize(540, 960);
        engine.AddSystem(input);
        engine.AddSystem(events);
        canvasObject = &engine.GetScene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    ~UiScene() override {
        if (drawing) engine.RemoveSystem(*drawing);
    }

    // An element centred on its anchor point unless told otherwise.
    RectTransform& Element(const std::string& name, Object* parent, Vec2 position, Vec2 size,
                           Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        Object& object =
            engine.GetScene().CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
        RectTransform& rt = object.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = pivot;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return rt;
    }
    Image& Panel(const std::string& name, Object* parent, Vec2 position, Vec2 size) {
        return Element(name, parent, position, size).GetObject().AddComponent<Image>();
    }
    // A button with an image that counts its presses.
    Button& MakeButton(const std::string& name, Object* parent, Vec2 position, Vec2 size = {200, 100}) {
        Object& object = Panel(name, parent, position, size).GetObject();
        Button& button = object.AddComponent<Button>();
        button.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }

    // Draws every frame from now on into a headless 540x960 renderer (layout passes then run each
    // frame, as in the game, not only when a touch needs a hit test).
    SdlRenderer& StartDrawing() {
        renderer = SdlRenderer::CreateHeadless(540, 960);
        drawing = std::make_unique<RenderSystem>(*renderer);
        drawing->AddPass(canvasPass);
        engine.AddSystem(*drawing);
        return *renderer;
    }

    Vec2 OnScreen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void Down(Vec2 at, int finger = 0) {
        Input::InjectTouchDown(finger, OnScreen(at));
        engine.RunFrames(1);
    }
    void MoveTo(Vec2 at, int finger = 0) {
        Input::InjectTouchMove(finger, OnScreen(at));
        engine.RunFrames(1);
    }
    void Up(Vec2 at, int finger = 0) {
        Input::InjectTouchUp(finger, OnScreen(at));
        engine.RunFrames(1);
    }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }

    Engine engine;
    InputSystem input{false};
    EventSystem events;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> pressed;
    std::unique_ptr<SdlRenderer> renderer;
    CanvasPass canvasPass;
    std::unique_ptr<RenderSystem> drawing;
};

}  // namespace engine::testing
