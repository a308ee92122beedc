#include "maker/LevelEditor.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "game/level/LevelPictures.h"
#include "maker/MyLevels.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr engine::Color kClear{0, 0, 0, 0};

// Every transparent cell is the same empty cell to the fill, whatever colour it carries.
bool SameCell(engine::Color a, engine::Color b) {
    return (a.a == 0 && b.a == 0) || a == b;
}

}  // namespace

LevelEditor::LevelEditor() {
    Open(engine::Picture(kSide, kSide), 0);
}

void LevelEditor::Open(const engine::Picture& picture, int number) {
    const bool fits = picture.Width() == kSide && picture.Height() == kSide;
    picture_ = fits ? picture : engine::Picture(kSide, kSide);
    saved_ = picture_;
    number_ = number;
    stroke_.reset();
    undo_.clear();
    redo_.clear();
}

// A colour that is stored as the wall colour's bytes would draw unbreakable walls: only the wall
// button draws those, so such a colour is drawn a shade less blue instead. Colours are opaque.
void LevelEditor::ChooseColour(engine::Color colour) {
    engine::Picture stored(1, 1);
    stored.SetPixel(0, 0, {colour.r, colour.g, colour.b, 1});
    colour_ = stored.GetPixel(0, 0);
    if (colour_ == LevelPictures::kWallColor) colour_.b = 235.0f / 255;
    if (tool_ == EditorTool::Eraser || tool_ == EditorTool::Picker) tool_ = EditorTool::Pencil;
}

void LevelEditor::ChooseWall() {
    colour_ = LevelPictures::kWallColor;
    if (tool_ == EditorTool::Eraser || tool_ == EditorTool::Picker) tool_ = EditorTool::Pencil;
}

engine::Color LevelEditor::Ink() const {
    return tool_ == EditorTool::Eraser ? kClear : colour_;
}

void LevelEditor::Plot(int x, int y, engine::Color colour) {
    if (!Inside(x, y)) return;
    picture_.SetPixel(x, y, colour);
    if (mirror_) picture_.SetPixel(kSide - 1 - x, y, colour);
}

// Bresenham's line, every cell from one end to the other included.
void LevelEditor::PlotLine(int x0, int y0, int x1, int y1, engine::Color colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x0 += sx;
        if (twice <= dx) error += dx, y0 += sy;
    }
}

// Fills the 4-connected cells of the touched cell's exact colour; the region is found before any
// cell is written, so a mirrored copy cannot cut it short.
void LevelEditor::Fill(int x, int y) {
    if (!Inside(x, y)) return;
    const engine::Color target = picture_.GetPixel(x, y);
    std::vector<char> seen(static_cast<size_t>(kSide) * kSide);
    std::vector<std::pair<int, int>> open{{x, y}};
    std::vector<std::pair<int, int>> region;
    seen[static_cast<size_t>(y) * kSide + x] = 1;
    while (!open.empty()) {
        const auto [cx, cy] = open.back();
        open.pop_back();
        region.emplace_back(cx, cy);
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
            if (!Inside(nx, ny)) continue;
            char& mark = seen[static_cast<size_t>(ny) * kSide + nx];
            if (mark || !SameCell(picture_.GetPixel(nx, ny), target)) continue;
            mark = 1;
            open.emplace_back(nx, ny);
        }
    }
    for (const auto& [cx, cy] : region) Plot(cx, cy, Ink());
}

// An empty cell picks the eraser; a coloured one draws on in its colour.
void LevelEditor::Pick(int x, int y) {
    if (!Inside(x, y)) return;
    const engine::Color picked = picture_.GetPixel(x, y);
    if (picked.a == 0) {
        tool_ = EditorTool::Eraser;
    } else {
        colour_ = picked;
        tool_ = EditorTool::Pencil;
    }
}

void LevelEditor::Press(int x, int y) {
    if (stroke_) Release(stroke_->lastX, stroke_->lastY);
    if (tool_ == EditorTool::Picker) {
        Pick(x, y);
        return;
    }
    stroke_ = Stroke{picture_, x, y, x, y};
    if (tool_ == EditorTool::Fill) {
        Fill(x, y);
    } else {
        Plot(x, y, Ink());
    }
}

void LevelEditor::Drag(int x, int y) {
    if (!stroke_) return;
    switch (tool_) {
        case EditorTool::Pencil:
        case EditorTool::Eraser:
            // From the last cell, so a quick finger leaves no gaps.
            PlotLine(stroke_->lastX, stroke_->lastY, x, y, Ink());
            break;
        case EditorTool::Line:
            // The line follows the finger from where it pressed; only the released one stays.
            picture_ = stroke_->before;
            PlotLine(stroke_->startX, stroke_->startY, x, y, Ink());
            break;
        case EditorTool::Fill:
        case EditorTool::Picker:
            break;
    }
    stroke_->lastX = x;
    stroke_->lastY = y;
}

void LevelEditor::Release(int x, int y) {
    if (!stroke_) return;
    Drag(x, y);
    Stroke done = std::move(*stroke_);
    stroke_.reset();
    if (done.before != picture_) Remember(std::move(done.before));
}

void LevelEditor::Remember(engine::Picture before) {
    undo_.push_back(std::move(before));
    if (undo_.size() > kUndoSteps) undo_.pop_front();
    redo_.clear();
}

bool LevelEditor::Undo() {
    if (stroke_ || undo_.empty()) return false;
    redo_.push_back(std::exchange(picture_, std::move(undo_.back())));
    undo_.pop_back();
    return true;
}

bool LevelEditor::Redo() {
    if (stroke_ || redo_.empty()) return false;
    undo_.push_back(std::exchange(picture_, std::move(redo_.back())));
    redo_.pop_back();
    return true;
}

void LevelEditor::Clear() {
    Paste(engine::Picture(kSide, kSide));
}

bool LevelEditor::Paste(const engine::Picture& picture) {
    if (picture.Width() != kSide || picture.Height() != kSide) return false;
    stroke_.reset();
    if (picture != picture_) Remember(std::exchange(picture_, picture));
    return true;
}

EditorSave LevelEditor::Save(MyLevels& levels, const std::string& where) {
    try {
        MyLevels::Check(picture_, where);
        if (number_ > 0) {
            levels.Replace(number_, picture_);
        } else {
            number_ = levels.Add(picture_);
        }
    } catch (const engine::PictureError& e) {
        return {false, number_, e.what()};
    }
    saved_ = picture_;
    return {true, number_, {}};
}

}  // namespace _0_Quarrion::Scripts
