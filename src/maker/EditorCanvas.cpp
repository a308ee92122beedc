/*
 * Turns touches into editor strokes and draws the edited picture into the Image on the same
 * object. OnPointerDown starts a stroke or picks the zoom, then Update follows the finger and
 * redraws on each call. CellAt, ScreenOf and Redraw share one view, a square of viewSide_ cells
 * from viewX_, viewY_, so a touch lands on the cell drawn under it. Until Show supplies an editor,
 * touches and redraws do nothing.
 */
#include "maker/EditorCanvas.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelGenerator.h"
#include "game/level/LevelPictures.h"
#include "game/state/SkinChoice.h"
#include "maker/LevelEditor.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace _0_Quarrion::Scripts {

void EditorCanvas::Describe(engine::ComponentDescriptor<EditorCanvas>& d) {
    d.Field("builder", &EditorCanvas::builder)
        .Field("wallShade", &EditorCanvas::wallShade)
        .Field("emptyShade", &EditorCanvas::emptyShade)
        .Field("emptyShadeAlt", &EditorCanvas::emptyShadeAlt)
        .Field("zoom", &EditorCanvas::zoom);
}

void EditorCanvas::Show(LevelEditor& editor) {
    editor_ = &editor;
    finger_ = kNoFinger;
    choosingZoom_ = false;
    viewX_ = viewY_ = 0;
    viewSide_ = kSide;
    // Forgetting the last drawing makes Redraw build a new sprite even if the new picture equals
    // the old one, as the brick look may differ.
    drawn_.reset();
    pattern_.clear();  // the skin may have changed since
    Redraw();
}

void EditorCanvas::ToggleZoom() {
    // Read before the view is reset, because Zoomed depends on viewSide_. A call while zoomed or
    // still choosing therefore just goes back to the whole picture.
    const bool wasOff = !Zoomed() && !choosingZoom_;
    viewX_ = viewY_ = 0;
    viewSide_ = kSide;
    choosingZoom_ = wasOff;
}

std::optional<std::pair<int, int>> EditorCanvas::CellAt(engine::Vec2 screen) const {
    const std::optional<engine::UiNode> node = engine::UiLayout::Locate(GetObject());
    if (!node || !node->canvas) return std::nullopt;
    const engine::Vec3 local =
        node->toCanvas.Inverse().Apply(engine::Vec3(node->canvas->ScreenToCanvas(screen)));
    const engine::Vec2 size = node->rect.Size();
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    const float u = (local.x - node->rect.min.x) / size.x;
    const float v = (local.y - node->rect.min.y) / size.y;
    // Floor rather than a plain cast: just left of the canvas, u = -0.01 gives -0.5, which floors
    // to cell -1, outside the picture, where a cast would give edge cell 0.
    return std::pair{viewX_ + static_cast<int>(std::floor(u * viewSide_)),
                     viewY_ + static_cast<int>(std::floor(v * viewSide_))};
}

std::optional<engine::Vec2> EditorCanvas::ScreenOf(int x, int y) const {
    const std::optional<engine::UiNode> node = engine::UiLayout::Locate(GetObject());
    if (!node || !node->canvas) return std::nullopt;
    if (x < viewX_ || y < viewY_ || x >= viewX_ + viewSide_ || y >= viewY_ + viewSide_) return std::nullopt;
    const engine::Vec2 size = node->rect.Size();
    // The half aims at the cell's centre: with 50 cells in view, the first cell gives u = 0.5 / 50
    // = 0.01.
    const float u = (static_cast<float>(x - viewX_) + 0.5f) / static_cast<float>(viewSide_);
    const float v = (static_cast<float>(y - viewY_) + 0.5f) / static_cast<float>(viewSide_);
    const engine::Vec3 onCanvas =
        node->toCanvas.Apply(engine::Vec3(node->rect.min.x + u * size.x, node->rect.min.y + v * size.y));
    return node->canvas->CanvasToScreen({onCanvas.x, onCanvas.y});
}

void EditorCanvas::OnPointerDown(const engine::PointerEvent& event) {
    const std::optional<std::pair<int, int>> cell = CellAt(event.screenPosition);
    // While one finger draws, further fingers are ignored, so a stroke belongs to a single finger.
    if (!editor_ || !cell || finger_ != kNoFinger) return;
    if (choosingZoom_) {
        choosingZoom_ = false;
        // A zoom of 2 shows 50 / 2 = 25 cells a side; the inner max keeps a zoom of 0 from
        // dividing by zero.
        viewSide_ = std::clamp(kSide / std::max(zoom, 1), 1, kSide);
        // Centred on the touched cell but kept inside the picture: cell 3 gives 3 - 12 = -9, held
        // at 0, and cell 49 gives 37, held at 25.
        viewX_ = std::clamp(cell->first - viewSide_ / 2, 0, kSide - viewSide_);
        viewY_ = std::clamp(cell->second - viewSide_ / 2, 0, kSide - viewSide_);
        // The finger is not recorded, so the touch that places the zoom draws nothing.
        return;
    }
    finger_ = event.fingerId;
    lastCell_ = *cell;
    editor_->Press(cell->first, cell->second);
}

void EditorCanvas::Update() {
    // Before Redraw, so that this update's stroke is already in the picture drawn.
    FollowFinger();
    Redraw();
}

void EditorCanvas::OnDisable() {
    if (finger_ != kNoFinger && editor_) editor_->Release(lastCell_.first, lastCell_.second);
    finger_ = kNoFinger;
}

// The stroke follows its finger until it lifts, on the canvas or off it.
void EditorCanvas::FollowFinger() {
    if (finger_ == kNoFinger || !editor_) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.fingerId != finger_) continue;
        // If the canvas cannot be located, the last known cell stands in.
        if (const auto cell = CellAt(touch.position)) lastCell_ = *cell;
        if (touch.phase == engine::TouchPhase::Moved) editor_->Drag(lastCell_.first, lastCell_.second);
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return;
        break;
    }
    // Reached when the finger lifts, is cancelled or is no longer among the touches, so a stroke
    // cannot stay open without its finger.
    finger_ = kNoFinger;
    editor_->Release(lastCell_.first, lastCell_.second);
}

// The rows are read from the chosen brick's template once and kept until Show clears them. With no
// usable pattern the cell is a single '9', a plain block at full colour.
const std::vector<std::string>& EditorCanvas::CellLook() {
    if (!pattern_.empty()) return pattern_;
    const std::vector<engine::TemplateRef> none;
    const std::vector<engine::TemplateRef>& bricks = builder ? builder->cellsPrefab : none;
    // SkinChoice is skipped when there are no bricks, since a count of 0 would make it log an
    // error and overwrite the stored choice.
    const int skin = bricks.empty() ? 0 : SkinChoice("SelectedBrick", static_cast<int>(bricks.size()));
    if (skin < static_cast<int>(bricks.size()) && bricks[static_cast<size_t>(skin)]) {
        const engine::Template& brick = *bricks[static_cast<size_t>(skin)].value;
        for (const auto& component : brick.Root().value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "SpriteRenderer" || !component.contains("smallPattern"))
                continue;
            for (const auto& row : component["smallPattern"])
                if (row.is_string() && !row.get<std::string>().empty()) pattern_.push_back(row);
        }
    }
    if (pattern_.empty()) pattern_ = {"9"};
    return pattern_;
}

// Each cell in view becomes a block of the brick's shades: the colour itself at '9', a ninth
// darker for each step down, the empty cell's shade at '.'. Walls show grey, as the game draws
// them, not in the file's magenta.
void EditorCanvas::Redraw() {
    auto* image = GetObject().GetComponent<engine::Image>();
    if (!editor_ || !image) return;
    const engine::Picture& picture = editor_->Canvas();
    // Building a texture is the costly part, so nothing is done while the picture and the view are
    // unchanged.
    if (drawn_ && *drawn_ == picture && drawnView_ == std::pair{viewX_, viewY_} && drawnSide_ == viewSide_)
        return;
    const std::vector<std::string>& rows = CellLook();
    const int high = static_cast<int>(rows.size());
    int wide = 1;
    for (const std::string& row : rows) wide = std::max(wide, static_cast<int>(row.size()));
    engine::Picture shown(viewSide_ * wide, viewSide_ * high);
    for (int cx = 0; cx < viewSide_; ++cx) {
        for (int cy = 0; cy < viewSide_; ++cy) {
            engine::Color colour = picture.GetPixel(viewX_ + cx, viewY_ + cy);
            // Parity comes from picture coordinates, not view ones, so the checker stays fixed to
            // its cells when the view moves.
            const engine::Color background = (viewX_ + cx + viewY_ + cy) % 2 ? emptyShadeAlt : emptyShade;
            const bool empty = colour.a == 0;
            if (empty) colour = background;
            if (colour == LevelPictures::kWallColor) colour = wallShade;
            for (int r = 0; r < high; ++r) {
                const std::string& row = rows[static_cast<size_t>(r)];
                for (int c = 0; c < wide; ++c) {
                    // Rows shorter than the widest are filled out with '9', the full colour.
                    const char digit = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : '9';
                    const bool shaded = !empty && digit >= '0' && digit <= '9';
                    const float shade = shaded ? static_cast<float>(digit - '0') / 9.0f : 1.0f;
                    // In a brick, a character that is no digit shows the background through; a
                    // digit 6 gives the colour at 6/9 of its brightness.
                    const engine::Color ink = empty || shaded ? colour : background;
                    // Pattern rows run from the top while picture y runs upwards, so rows are
                    // flipped: with 3 rows, row 0 of the bottom cell goes to y = 2.
                    shown.SetPixel(cx * wide + c, (cy + 1) * high - 1 - r,
                                   {ink.r * shade, ink.g * shade, ink.b * shade, 1});
                }
            }
        }
    }
    image->sprite = engine::Sprite::WholeTexture(shown.ToTexture("level-editor"), "level-editor");
    drawn_ = picture;
    drawnView_ = {viewX_, viewY_};
    drawnSide_ = viewSide_;
}

}  // namespace _0_Quarrion::Scripts
