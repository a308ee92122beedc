#pragma once
// EditorCanvas: the editor page's drawing area. It shows the picture being edited as the bricks
// will look (each cell in the chosen brick skin's small shading, walls grey, empty cells a faint
// checker) and
// turns a finger on it into strokes on the cells under it. A zoom shows a quarter of the picture
// twice as big around a chosen cell, so one finger can reach single cells on a phone.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"
#include "platform/ui/PointerListener.h"

namespace _0_Quarrion::Scripts {

class LevelEditor;
class LevelGenerator;

class EditorCanvas : public engine::Component, public engine::PointerListener {
public:
    static void Describe(engine::ComponentDescriptor<EditorCanvas>& d);

    // The level builder, whose brick templates (one a skin) the cells take the small shading of.
    engine::Ref<LevelGenerator> builder;
    engine::Color wallShade{0.5f, 0.5f, 0.5f, 1};
    engine::Color emptyShade{0.16f, 0.18f, 0.32f, 1};
    engine::Color emptyShadeAlt{0.2f, 0.22f, 0.38f, 1};
    // How many times bigger the zoom shows the cells.
    int zoom = 2;

    // Draws `editor`'s picture from now on, the whole picture in view.
    void Show(LevelEditor& editor);
    // Whole picture -> the next touch chooses where to zoom -> zoomed -> whole picture.
    void ToggleZoom();
    bool ChoosingZoom() const { return choosingZoom_; }
    bool Zoomed() const { return viewSide_ < kSide; }

    // The cell under a screen point (pixels, origin bottom-left) in the current view; outside the
    // picture when the point is off the canvas. Nullopt when the canvas is not laid out.
    std::optional<std::pair<int, int>> CellAt(engine::Vec2 screen) const;
    // The screen point at the centre of a cell in the current view; nullopt when it is not in view.
    std::optional<engine::Vec2> ScreenOf(int x, int y) const;

    // The rows of shade digits a cell is drawn in: the chosen brick skin's small look.
    const std::vector<std::string>& CellLook();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void Update() override;
    // A page left while a finger draws ends the stroke there, as one step to undo.
    void OnDisable() override;

private:
    static constexpr int kSide = 50;
    static constexpr int kNoFinger = -2;

    void FollowFinger();
    void Redraw();

    LevelEditor* editor_ = nullptr;
    int finger_ = kNoFinger;
    std::pair<int, int> lastCell_;
    bool choosingZoom_ = false;
    int viewX_ = 0;
    int viewY_ = 0;
    int viewSide_ = kSide;
    std::optional<engine::Picture> drawn_;  // the picture last drawn, in the view last drawn
    std::pair<int, int> drawnView_;
    int drawnSide_ = 0;
    std::vector<std::string> pattern_;
};

}  // namespace _0_Quarrion::Scripts
