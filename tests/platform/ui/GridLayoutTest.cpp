/*
 * Checks how a grid divides the height of its element among its rows when row filling is on, and
 * that it keeps the authored cell size otherwise. The fixture builds one palette of 14 buttons;
 * the test changes the palette's height or the grid's flag, runs a frame so that the layout is
 * rebuilt, and reads cell rectangles back in canvas units.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/GridLayout.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

// A palette of 14 swatches in rows of 7, 130x122 cells 14 apart, in an element as tall as a test
// makes it.
class GridLayoutTest : public testing::UiScene {
protected:
    GridLayoutTest() {
        StartDrawing();
        palette = &Element("Palette", nullptr, {0, 0}, {1020, 258});
        grid = &palette->GetObject().AddComponent<GridLayout>();
        grid->cellSize = {130, 122};
        grid->spacing = {14, 14};
        grid->columns = 7;
        // The test sets the element's height itself, so the grid must not resize the element to
        // its rows.
        grid->fitHeight = false;
        for (int i = 0; i < 14; ++i) MakeButton("Swatch_" + std::to_string(i), &palette->GetObject(), {}, {});
    }
    FloatRect Cell(int i) {
        return UiLayout::Locate(*engine.GetScene().Find("Swatch_" + std::to_string(i)))->CanvasBounds();
    }

    RectTransform* palette = nullptr;
    GridLayout* grid = nullptr;
};

TEST_F(GridLayoutTest, FilledRowsShareTheElementsHeightAndNeverShrinkBelowTheCell) {
    grid->fillRows = true;
    palette->sizeDelta.y = 500;
    engine.RunFrames(1);
    const FloatRect box = UiLayout::Locate(palette->GetObject())->CanvasBounds();
    // Two rows and one gap fill 500 units, so a row is (500 - 14) / 2 = 243 tall; the width stays
    // as authored.
    EXPECT_FLOAT_EQ(Cell(0).Size().y, (500 - 14) / 2.0f);
    EXPECT_FLOAT_EQ(Cell(0).Size().x, 130);
    EXPECT_FLOAT_EQ(Cell(0).max.y, box.max.y);
    EXPECT_FLOAT_EQ(Cell(13).min.y, box.min.y) << "the last row reaches the bottom";

    // An even share would be (100 - 14) / 2 = 43, below the authored 122, so the cell height wins
    // and the rows need 258 units, more than the element has.
    palette->sizeDelta.y = 100;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Cell(0).Size().y, 122) << "a short element keeps the authored cell";

    grid->fillRows = false;
    palette->sizeDelta.y = 500;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(Cell(7).Size().y, 122) << "without fillRows the cells keep their size";
}

}  // namespace
}  // namespace engine
