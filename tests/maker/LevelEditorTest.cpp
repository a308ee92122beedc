/*
 * Drives a LevelEditor with the gestures a finger makes, Press, Drag and Release on cells, and
 * reads the result back from its 50x50 canvas. CellsOf turns a canvas into a set of coordinates,
 * so the tests compare shapes without caring in which order cells were drawn. The first group
 * covers the tools, the colours and the mirror, the second the history of undo and redo steps. The
 * last tests save through MyLevels into a temporary folder, and check both what the editor reports
 * and what ends up on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/level/LevelPictures.h"
#include "maker/LevelEditor.h"
#include "maker/MyLevels.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/prefs/TempFolder.h"

namespace _0_Quarrion::Scripts {
namespace {

using ::testing::HasSubstr;
using Cells = std::set<std::pair<int, int>>;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

// The cells of `picture` that hold `colour`.
Cells CellsOf(const engine::Picture& picture, engine::Color colour) {
    // The comparison is exact in all four channels, so a colour one byte step away is not counted.
    Cells cells;
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y)
            if (picture.GetPixel(x, y) == colour) cells.emplace(x, y);
    return cells;
}

// A press and release on one cell, with whatever tool and colour are current, so it also serves to
// fill, erase and pick.
void Dot(LevelEditor& editor, int x, int y) {
    editor.Press(x, y);
    editor.Release(x, y);
}

// Draws the outline of the box from (x0, y0) to (x1, y1) in the current colour.
void Box(LevelEditor& editor, int x0, int y0, int x1, int y1) {
    // The pencil stays chosen afterwards, so a test that wants another tool must choose it after
    // calling Box.
    editor.ChooseTool(EditorTool::Pencil);
    editor.Press(x0, y0);
    editor.Drag(x1, y0);
    editor.Drag(x1, y1);
    editor.Drag(x0, y1);
    // The release draws too: it closes the left side from (x0, y1) back to the start. Without it a
    // fill inside would leak out.
    editor.Release(x0, y0);
}

TEST(LevelEditorTest, FillStopsAtAnotherColourAndAtTheEdge) {
    LevelEditor editor;
    editor.ChooseColour(kBlue);
    Box(editor, 10, 10, 14, 14);
    editor.ChooseColour(kRed);
    editor.ChooseTool(EditorTool::Fill);
    Dot(editor, 12, 12);
    Cells inside;
    for (int x = 11; x <= 13; ++x)
        for (int y = 11; y <= 13; ++y) inside.emplace(x, y);
    EXPECT_EQ(CellsOf(editor.Canvas(), kRed), inside) << "the box's inside, and nothing past its outline";
    // The outline of a 5x5 box is 25 - 9 = 16 cells, so the fill has not painted over any of it.
    EXPECT_EQ(CellsOf(editor.Canvas(), kBlue).size(), 16u);

    // A diagonal line parts the picture for a fill that goes only up, down, left and right.
    LevelEditor corner;
    corner.ChooseColour(kBlue);
    // No tool is chosen, as a new editor draws with the pencil. Press and release alone, with no
    // drag between, still draw the whole line (0, 5), (1, 4) to (5, 0).
    corner.Press(0, 5);
    corner.Release(5, 0);
    corner.ChooseColour(kRed);
    corner.ChooseTool(EditorTool::Fill);
    Dot(corner, 0, 0);
    // The line holds the cells with x + y = 5, so the corner is those with x + y up to 4: 5 + 4 +
    // 3 + 2 + 1 = 15 cells. A fill that also stepped diagonally would slip from (2, 2) to (3, 3)
    // and flood the rest.
    const Cells filled{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1},
                       {3, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {0, 4}};
    EXPECT_EQ(CellsOf(corner.Canvas(), kRed), filled) << "the corner up to the edges and the line";
}

TEST(LevelEditorTest, FillTakesOnlyTheExactColourTouched) {
    LevelEditor editor;
    editor.ChooseColour(kBlue);
    editor.ChooseTool(EditorTool::Fill);
    Dot(editor, 20, 20);
    ASSERT_EQ(CellsOf(editor.Canvas(), kBlue).size(), 2500u) << "an empty picture fills whole";
    // One byte step below full blue, the smallest difference a stored picture can hold. A fill
    // with any tolerance would run across this row.
    const engine::Color nearlyBlue{0, 0, 254.0f / 255, 1};
    editor.ChooseColour(nearlyBlue);
    editor.ChooseTool(EditorTool::Pencil);
    editor.Press(0, 30);
    editor.Release(49, 30);
    editor.ChooseColour(kRed);
    editor.ChooseTool(EditorTool::Fill);
    Dot(editor, 3, 3);
    EXPECT_EQ(CellsOf(editor.Canvas(), kRed).size(), 1500u) << "rows 0 to 29, up to the nearly blue row";
    EXPECT_EQ(CellsOf(editor.Canvas(), nearlyBlue).size(), 50u);
    // What lies beyond the row keeps its blue: 2500 - 1500 - 50 = 950, which is rows 31 to 49.
    EXPECT_EQ(CellsOf(editor.Canvas(), kBlue).size(), 950u);
}

TEST(LevelEditorTest, MirrorWritesEveryCellAlsoAtTheOtherSide) {
    // The same stroke without the mirror gives the reference, so the test need not know which
    // cells a slanted line takes.
    LevelEditor plain;
    plain.ChooseColour(kRed);
    plain.Press(3, 5);
    plain.Drag(9, 8);
    plain.Drag(24, 2);
    plain.Release(26, 11);
    const Cells drawn = CellsOf(plain.Canvas(), kRed);

    LevelEditor mirrored;
    mirrored.SetMirror(true);
    mirrored.ChooseColour(kRed);
    mirrored.Press(3, 5);
    mirrored.Drag(9, 8);
    mirrored.Drag(24, 2);
    mirrored.Release(26, 11);
    Cells expected = drawn;
    // Columns run from 0 to 49, so column x faces column 49 - x: 3 becomes 46, and 24 becomes 25.
    for (const auto& [x, y] : drawn) expected.emplace(49 - x, y);
    EXPECT_EQ(CellsOf(mirrored.Canvas(), kRed), expected);
    // A stroke that was its own mirror image would pass the check above with the mirror off; this
    // rules that out.
    EXPECT_GT(expected.size(), drawn.size());

    // The fill's region is found first: its mirror image is written whole, even where it overlaps.
    mirrored.ChooseColour(kBlue);
    mirrored.ChooseTool(EditorTool::Fill);
    Dot(mirrored, 0, 49);
    // An empty cell is all zeros, so a count of 0 means that the fill and its image left no gap.
    EXPECT_EQ(CellsOf(mirrored.Canvas(), engine::Color{0, 0, 0, 0}).size(), 0u);
    // Takes back the blue only. The red strokes stand again, so (46, 5) is drawn before the eraser
    // touches its opposite cell (3, 5).
    EXPECT_TRUE(mirrored.Undo());
    mirrored.ChooseTool(EditorTool::Eraser);
    Dot(mirrored, 3, 5);
    EXPECT_EQ(mirrored.Canvas().GetPixel(46, 5).a, 0.0f) << "the eraser is mirrored too";
}

TEST(LevelEditorTest, ALineGoesFromThePressToTheRelease) {
    LevelEditor editor;
    editor.ChooseColour(kRed);
    editor.ChooseTool(EditorTool::Line);
    editor.Press(2, 3);
    editor.Drag(40, 40);
    EXPECT_EQ(editor.Canvas().GetPixel(40, 40), kRed) << "the line follows the finger while it drags";
    // Each drag replaces the line shown before it, always starting from the press at (2, 3). Only
    // the line to the release may remain.
    editor.Drag(30, 10);
    editor.Release(12, 7);
    const Cells cells = CellsOf(editor.Canvas(), kRed);
    EXPECT_EQ(cells.size(), 11u) << "one cell a column from x 2 to 12; nothing left of the drags";
    EXPECT_TRUE(cells.count({2, 3}));
    EXPECT_TRUE(cells.count({12, 7}));
    // The total of 11 could also come from two cells in one column and a gap in another, so each
    // column is counted by itself.
    for (int x = 2; x <= 12; ++x) {
        int inColumn = 0;
        for (const auto& cell : cells) inColumn += cell.first == x;
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }

    // A steep line cut by the edge keeps the cells inside the picture.
    editor.Press(45, 0);
    // The line is steeper than it is wide, so it takes one cell a row. Rows 0 to 60 are 61 cells,
    // of which rows 0 to 49 lie inside: 50 new cells, none shared with the first line.
    editor.Release(47, 60);
    EXPECT_EQ(CellsOf(editor.Canvas(), kRed).size(), 11u + 50u);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(CellsOf(editor.Canvas(), kRed), cells);
}

TEST(LevelEditorTest, ThePickerTakesATouchedColourAndIsNoStep) {
    LevelEditor editor;
    editor.ChooseColour(kBlue);
    Dot(editor, 5, 5);
    // Red is chosen so that getting blue back can only come from the pick.
    editor.ChooseColour(kRed);
    editor.ChooseTool(EditorTool::Picker);
    Dot(editor, 5, 5);
    EXPECT_EQ(editor.Colour(), kBlue);
    // A pick hands over to the pencil at once, so the next touch draws with the picked colour.
    EXPECT_EQ(editor.Tool(), EditorTool::Pencil);
    Dot(editor, 6, 5);
    EXPECT_EQ(editor.Canvas().GetPixel(6, 5), kBlue);

    editor.ChooseTool(EditorTool::Picker);
    Dot(editor, 30, 30);
    EXPECT_EQ(editor.Tool(), EditorTool::Eraser) << "an empty cell picks the eraser";
    // The two steps are the dots at (5, 5) and (6, 5). Had either pick been recorded, the third
    // undo would still succeed.
    EXPECT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.Undo()) << "two strokes drew; picking drew nothing";

    // The last pick left the eraser in hand, so the wall button must change the tool as well as
    // the colour.
    editor.ChooseWall();
    EXPECT_EQ(editor.Colour(), LevelPictures::kWallColor);
    EXPECT_EQ(editor.Tool(), EditorTool::Pencil);
}

// Only the wall button draws walls: a swatch of the wall colour's bytes (the chooser's magenta) or
// a see-through colour draws an opaque breakable brick.
TEST(LevelEditorTest, AChosenColourIsNeverTheWallColour) {
    LevelEditor editor;
    // Three ways to come near the wall colour: its exact value, floats that round to the same
    // bytes (0.999 * 255 is about 254.7, so 255), and magenta at half alpha.
    for (const engine::Color colour : {LevelPictures::kWallColor, engine::Color{0.999f, 0.001f, 0.999f, 1},
                                       engine::Color{1, 0, 1, 0.5f}}) {
        editor.ChooseColour(colour);
        Dot(editor, 4, 4);
        const engine::Color drawn = editor.Canvas().GetPixel(4, 4);
        EXPECT_NE(drawn, LevelPictures::kWallColor);
        EXPECT_EQ(drawn.a, 1.0f);
        // Red must stay full, so the colour may be moved off the wall's only slightly to the eye
        // and not swapped for another.
        EXPECT_EQ(drawn.r, 1.0f);
    }
    // A colour far from the wall's comes through unchanged.
    editor.ChooseColour(kBlue);
    EXPECT_EQ(editor.Colour(), kBlue);
}

TEST(LevelEditorTest, UndoAndRedoWholeStrokesKeepingTheLastFifty) {
    LevelEditor editor;
    editor.ChooseColour(kRed);
    std::vector<engine::Picture> after;
    // Each stroke covers three cells no earlier stroke touched, as one that changed nothing would
    // be no step. Strokes 0 to 49 take rows 0 to 2 of their own column; stroke 53 takes column 3,
    // rows 3 to 5.
    for (int i = 0; i < 60; ++i) {
        editor.Press(i % 50, i / 50 * 3);
        editor.Drag(i % 50, i / 50 * 3 + 1);
        editor.Release(i % 50, i / 50 * 3 + 2);
        after.push_back(editor.Canvas());
    }
    // after[i] is the picture once stroke i is done, so the first undo, of stroke 59, must show
    // after[58]. Going down to 10 makes 49 undos, and the one after the loop is the fiftieth.
    for (int i = 58; i >= 10; --i) {
        ASSERT_TRUE(editor.Undo()) << "undo to stroke " << i;
        ASSERT_EQ(editor.Canvas(), after[static_cast<size_t>(i)]) << "a press..release is one step";
    }
    EXPECT_TRUE(editor.Undo()) << "the fiftieth step back";
    EXPECT_EQ(editor.Canvas(), after[9]);
    EXPECT_FALSE(editor.Undo()) << "the first ten strokes were dropped as newer ones came";
    EXPECT_EQ(editor.Canvas(), after[9]);
    // All fifty undone strokes can be redone in order, from stroke 10 to stroke 59.
    for (int i = 10; i < 60; ++i) {
        ASSERT_TRUE(editor.Redo());
        ASSERT_EQ(editor.Canvas(), after[static_cast<size_t>(i)]);
    }
    EXPECT_FALSE(editor.Redo());
}

TEST(LevelEditorTest, ANewStrokeClearsRedoAndAStrokeThatChangesNothingIsNoStep) {
    LevelEditor editor;
    editor.ChooseColour(kRed);
    Dot(editor, 1, 1);
    Dot(editor, 2, 2);
    // Leaves only (1, 1) drawn, with the dot at (2, 2) waiting to be redone.
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.CanRedo());
    Dot(editor, 1, 1);
    EXPECT_TRUE(editor.CanRedo()) << "drawing over a cell in its own colour changes nothing";
    Dot(editor, 3, 3);
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_FALSE(editor.Redo());
    EXPECT_EQ(CellsOf(editor.Canvas(), kRed), (Cells{{1, 1}, {3, 3}}));
}

TEST(LevelEditorTest, ClearIsOneStepBack) {
    LevelEditor editor;
    editor.ChooseColour(kRed);
    Box(editor, 0, 0, 20, 20);
    const engine::Picture drawn = editor.Canvas();
    editor.Clear();
    EXPECT_EQ(editor.Canvas(), engine::Picture(50, 50));
    // If this second clear were recorded, the undo below would bring back an empty picture and not
    // the box.
    editor.Clear();
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Canvas(), drawn) << "clearing an empty picture is no step";
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(editor.Canvas(), engine::Picture(50, 50));
}

TEST(LevelEditorTest, APastedPictureTakesTheCanvasAsOneStep) {
    LevelEditor editor;
    editor.ChooseColour(kRed);
    Dot(editor, 1, 1);
    const engine::Picture drawn = editor.Canvas();
    engine::Picture imported(50, 50);
    imported.SetPixel(20, 20, kBlue);
    EXPECT_TRUE(editor.Paste(imported));
    EXPECT_EQ(editor.Canvas(), imported);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Canvas(), drawn);
    // Puts the pasted picture back, so the refused paste below has something it could have
    // damaged.
    EXPECT_TRUE(editor.Redo());
    EXPECT_FALSE(editor.Paste(engine::Picture(49, 50)));
    EXPECT_EQ(editor.Canvas(), imported) << "a picture of another size changes nothing";
    // Pasting the same picture still returns true: the result tells whether the picture was
    // accepted, not whether a step was made.
    EXPECT_TRUE(editor.Paste(imported));
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Canvas(), drawn) << "pasting the same picture again is no step";
}

// Members are built in the order declared, so data_ must stand before levels_, whose folder lies
// inside it.
class LevelEditorSaveTest : public ::testing::Test {
protected:
    engine::ScopedPrefs prefs_;
    engine::testing::TempFolder data_;
    MyLevels levels_{data_ / MyLevels::kFolder};
    engine::ScopedLogCapture log_;
    LevelEditor editor_;
};

TEST_F(LevelEditorSaveTest, APictureThatCannotBeALevelSaysWhyAndWritesNothing) {
    EditorSave save = editor_.Save(levels_, "Your level");
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.message, "Your level: no breakable brick, the level could never be won");

    editor_.ChooseWall();
    // Box chooses the pencil but keeps the colour, so the outline is made of walls. The red brick
    // at (12, 12) then sits inside a closed ring.
    Box(editor_, 10, 10, 14, 14);
    editor_.ChooseColour(kRed);
    Dot(editor_, 12, 12);
    save = editor_.Save(levels_, "Your level");
    EXPECT_FALSE(save.saved);
    EXPECT_THAT(save.message, HasSubstr("Your level: the brick at (12, 12) is walled in"));
    EXPECT_TRUE(levels_.List().empty());
    // 01.png is the name the first level kept would get.
    EXPECT_FALSE(std::filesystem::exists(levels_.Folder() / "01.png"));
    EXPECT_TRUE(editor_.Unsaved());
}

TEST_F(LevelEditorSaveTest, ANewPictureIsKeptOnceAndThenSavedOverItself) {
    editor_.ChooseColour(kRed);
    Dot(editor_, 7, 7);
    EXPECT_TRUE(editor_.Unsaved());
    EditorSave save = editor_.Save(levels_, "Your level");
    ASSERT_TRUE(save.saved) << save.message;
    EXPECT_EQ(save.number, 1);
    EXPECT_FALSE(editor_.Unsaved());
    EXPECT_EQ(levels_.Load(1), editor_.Canvas());

    Dot(editor_, 8, 8);
    save = editor_.Save(levels_, "Your level");
    EXPECT_EQ(save.number, 1) << "the level opened is saved over, not kept again";
    EXPECT_EQ(levels_.Count(), 1);
    EXPECT_EQ(levels_.Load(1), editor_.Canvas());
    // Unsaved follows the picture and not merely whether something was done since the save: undo
    // leaves the saved picture, and redo returns to it.
    EXPECT_TRUE(editor_.Undo());
    EXPECT_TRUE(editor_.Unsaved()) << "a step back from the saved picture is unsaved";
    EXPECT_TRUE(editor_.Redo());
    EXPECT_FALSE(editor_.Unsaved());

    editor_.Open(levels_.Load(1), 1);
    EXPECT_FALSE(editor_.CanUndo()) << "opening a level starts a new history";
    // A picture that is not 50x50 is not taken over; the editor opens with an empty canvas in its
    // place.
    editor_.Open(engine::Picture(49, 50), 0);
    EXPECT_EQ(editor_.Canvas(), engine::Picture(50, 50));
}

}  // namespace
}  // namespace _0_Quarrion::Scripts
