#pragma once
// LevelEditor: a level picture being drawn, with the editor page's tools (pencil, eraser, flood
// fill, colour picker, line), left-right mirror drawing, the current colour and undo and redo of
// whole strokes. It knows nothing of the screen: the page turns touches into cells and calls
// Press, Drag and Release with picture coordinates (origin at the bottom-left cell, y up).

#include <deque>
#include <optional>
#include <string>

#include "platform/render/Picture.h"

namespace _0_Quarrion::Scripts {

class MyLevels;

enum class EditorTool { Pencil, Eraser, Fill, Picker, Line };

// What a save did: the level's number when it was kept, else what is wrong with the picture.
struct EditorSave {
    bool saved = false;
    int number = 0;
    std::string message;
};

class LevelEditor {
public:
    static constexpr int kSide = 50;
    // Strokes kept for undo; an older one is dropped as a new one comes.
    static constexpr size_t kUndoSteps = 50;

    // A blank picture, to be saved as a new level.
    LevelEditor();

    // Starts over on `picture` (level `number` of the player's own, 0 for a new one): history
    // forgotten, nothing unsaved. A picture of another size starts blank.
    void Open(const engine::Picture& picture, int number);

    const engine::Picture& Canvas() const { return picture_; }
    // The level this picture is saved over; 0 until a new picture is first saved.
    int Number() const { return number_; }

    EditorTool Tool() const { return tool_; }
    void ChooseTool(EditorTool tool) { tool_ = tool; }
    bool Mirror() const { return mirror_; }
    void SetMirror(bool on) { mirror_ = on; }
    engine::Color Colour() const { return colour_; }
    // Draws with `colour`, opaque (a pencil, unless the tool is the fill or the line). A colour that
    // would be stored as the wall colour is made a little less blue: walls come from ChooseWall.
    void ChooseColour(engine::Color colour);
    // The colour the level files mark unbreakable walls with.
    void ChooseWall();

    // One stroke: press on a cell, drag over others, release. A stroke that changes the picture is
    // one undo step. Cells outside the picture draw nothing (a line is cut at the edge).
    void Press(int x, int y);
    void Drag(int x, int y);
    void Release(int x, int y);
    bool Drawing() const { return stroke_.has_value(); }

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Clears every cell, as one undoable step.
    void Clear();
    // Puts `picture` (an imported one) in place of the whole canvas, as one undoable step; a picture
    // of another size is refused (false) and nothing changes.
    bool Paste(const engine::Picture& picture);

    // Whether the picture differs from the one last opened or saved.
    bool Unsaved() const { return picture_ != saved_; }

    // Checks the picture as every level is checked before play, naming it `where` in the message,
    // and keeps it in `levels`: over the level opened, or as a new one. Nothing is written when the
    // picture cannot be a level or the file cannot be written; the message says why.
    EditorSave Save(MyLevels& levels, const std::string& where);

private:
    struct Stroke {
        engine::Picture before;
        int startX = 0;
        int startY = 0;
        int lastX = 0;
        int lastY = 0;
    };

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
    engine::Color Ink() const;
    void Plot(int x, int y, engine::Color colour);
    void PlotLine(int x0, int y0, int x1, int y1, engine::Color colour);
    void Fill(int x, int y);
    void Pick(int x, int y);
    void Remember(engine::Picture before);

    engine::Picture picture_{kSide, kSide};
    engine::Picture saved_{kSide, kSide};
    int number_ = 0;
    EditorTool tool_ = EditorTool::Pencil;
    bool mirror_ = false;
    engine::Color colour_{0.9f, 0.2f, 0.25f, 1};
    std::optional<Stroke> stroke_;
    std::deque<engine::Picture> undo_;
    std::deque<engine::Picture> redo_;
};

}  // namespace _0_Quarrion::Scripts
