/*
 * Turns presses, swatch picks and dropped files into calls on one shared LevelEditor, then has
 * Refresh copy that editor's state back onto marks, buttons and title, so the page holds almost no
 * drawing state itself. OpenNew, OpenLevel and ResumeAfterTrial all end in ShowPage, which enables
 * the page, builds its swatches once and hands the editor to the canvas. Test and ResumeAfterTrial
 * are a pair: the first sets the trial picture and difficulty aside in the session, the second
 * takes them back. Clearing, and leaving unsaved work, pass through Ask and wait in asked_ for
 * Confirm or Cancel.
 */
#include "maker/LevelEditorPage.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelPictures.h"
#include "maker/EditorCanvas.h"
#include "maker/EditorSwatch.h"
#include "maker/LevelEditor.h"
#include "maker/MakerPage.h"
#include "maker/MyLevels.h"
#include "maker/MyLevelsList.h"
#include "maker/TextMarks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// What outlives the page's scene: the editor, and the test play under way with the difficulty the
// list showed before it.
struct Session {
    // Holds the picture being drawn. Editor() hands out a reference to it, so changes made through
    // any page instance land on the same picture.
    LevelEditor editor;
    // True from Test until ResumeAfterTrial takes it back. While it is false, difficultyBefore
    // means nothing and must not be restored.
    bool trial = false;
    LevelDifficulty difficultyBefore = LevelDifficulty::none;
};

// The static inside the function is built on the first call and lasts until the program ends, so a
// page made by a later scene load finds the same session.
Session& TheSession() {
    static Session session;
    return session;
}

// Without an AdManager the message is dropped, which is why OpenLevel, PasteDropped and Save also
// write to the log.
void Toast(const std::string& text) {
    if (AdManager::Instance) AdManager::Instance->ShowToast(text);
}

// Splits the hue wheel into six sectors: c is the strongest channel's share, x the rising or
// falling one, and m lifts all three to the wanted brightness. Hue 1/12 with saturation 0.35 and
// value 1 gives h 0.5, c 0.35, x 0.175 and m 0.65, so sector 0 yields (1, 0.825, 0.65).
engine::Color FromHsv(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    const int sector = static_cast<int>(h);
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    // A hue from 0 up falls in sectors 0 to 5 by itself; the clamp keeps a negative hue from
    // indexing before the table.
    const float* s = rgb[std::clamp(sector, 0, 5)];
    return {s[0] + m, s[1] + m, s[2] + m, 1};
}

}  // namespace

// The strings are the names scene data binds to, apart from the C++ names: changing one breaks the
// data that uses it. A new field or button handler needs an entry here before a scene can name it.
void LevelEditorPage::Describe(engine::ComponentDescriptor<LevelEditorPage>& d) {
    d.Field("canvas", &LevelEditorPage::canvas)
        .Field("titleText", &LevelEditorPage::titleText)
        .Field("toolMarks", &LevelEditorPage::toolMarks)
        .Field("mirrorMark", &LevelEditorPage::mirrorMark)
        .Field("wallMark", &LevelEditorPage::wallMark)
        .Field("chosenTint", &LevelEditorPage::chosenTint)
        .Field("otherTint", &LevelEditorPage::otherTint)
        .Field("colourShown", &LevelEditorPage::colourShown)
        .Field("undoButton", &LevelEditorPage::undoButton)
        .Field("redoButton", &LevelEditorPage::redoButton)
        .Field("zoomText", &LevelEditorPage::zoomText)
        .Field("zoomLabels", &LevelEditorPage::zoomLabels)
        .Field("confirmPanel", &LevelEditorPage::confirmPanel)
        .Field("confirmText", &LevelEditorPage::confirmText)
        .Field("swatchPrefab", &LevelEditorPage::swatchPrefab)
        .Field("paletteRow", &LevelEditorPage::paletteRow)
        .Field("palette", &LevelEditorPage::palette)
        .Field("chooserPanel", &LevelEditorPage::chooserPanel)
        .Field("chooserGrid", &LevelEditorPage::chooserGrid)
        .Field("chooserHues", &LevelEditorPage::chooserHues)
        .Field("chooserShades", &LevelEditorPage::chooserShades)
        .Field("chooserGreys", &LevelEditorPage::chooserGreys)
        .Field("newTitle", &LevelEditorPage::newTitle)
        .Field("editTitle", &LevelEditorPage::editTitle)
        .Field("checkName", &LevelEditorPage::checkName)
        .Field("savedToast", &LevelEditorPage::savedToast)
        .Field("notSavedToast", &LevelEditorPage::notSavedToast)
        .Field("notPlayableToast", &LevelEditorPage::notPlayableToast)
        .Field("pastedToast", &LevelEditorPage::pastedToast)
        .Field("pasteFailedToast", &LevelEditorPage::pasteFailedToast)
        .Field("clearQuestion", &LevelEditorPage::clearQuestion)
        .Field("leaveQuestion", &LevelEditorPage::leaveQuestion)
        .Method("ChooseTool", &LevelEditorPage::ChooseTool)
        .Method("ToggleMirror", &LevelEditorPage::ToggleMirror)
        .Method("ChooseWall", &LevelEditorPage::ChooseWall)
        .Method("OpenChooser", &LevelEditorPage::OpenChooser)
        .Method("CloseChooser", &LevelEditorPage::CloseChooser)
        .Method("Undo", &LevelEditorPage::Undo)
        .Method("Redo", &LevelEditorPage::Redo)
        .Method("AskClear", &LevelEditorPage::AskClear)
        .Method("ToggleZoom", &LevelEditorPage::ToggleZoom)
        .Method("Save", &LevelEditorPage::Save)
        .Method("Test", &LevelEditorPage::Test)
        .Method("Back", &LevelEditorPage::Back)
        .Method("Confirm", &LevelEditorPage::Confirm)
        .Method("Cancel", &LevelEditorPage::Cancel);
}

LevelEditorPage* LevelEditorPage::OnPage() {
    return OnMakerPage<LevelEditorPage>(PageSlot::LevelEditor);
}

LevelEditor& LevelEditorPage::Editor() {
    return TheSession().editor;
}

// Also returns false when a test did run but the scene has no editor page; the difficulty and the
// trial picture have been put back by then.
bool LevelEditorPage::ResumeAfterTrial() {
    Session& session = TheSession();
    if (!session.trial) return false;
    // Cleared before anything can return, so a second call does not restore the difficulty again
    // over a newer choice.
    session.trial = false;
    UIManager::levelDifficulty = session.difficultyBefore;
    if (MyLevels* mine = MyLevels::Active()) mine->SetTrial(std::nullopt);
    LevelEditorPage* page = OnPage();
    if (!page) return false;
    engine::Log::Info("level editor: back from the test play");
    page->ShowPage();
    return true;
}

void LevelEditorPage::OpenNew() {
    // Number 0 marks a picture that has no level yet; Title shows newTitle for it.
    Editor().Open(engine::Picture(LevelEditor::kSide, LevelEditor::kSide), 0);
    ShowPage();
}

bool LevelEditorPage::OpenLevel(int number) {
    MyLevels* mine = MyLevels::Active();
    if (!mine) return false;
    try {
        // Load runs before Open is entered, so a level that cannot be read leaves the editor with
        // the picture it already had.
        Editor().Open(mine->Load(number), number);
    } catch (const engine::PictureError& e) {
        engine::Log::Error(std::string("level editor: ") + e.what());
        Toast(e.what());
        return false;
    }
    ShowPage();
    return true;
}

// Does nothing without a UIManager. Otherwise it resets what an earlier visit may have left open,
// so the page starts with no question pending and both panels hidden.
void LevelEditorPage::ShowPage() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    ui->myLevelType = LevelsType::Mine;
    ui->EnablePage(PageSlot::LevelEditor);
    BuildSwatches();
    asked_ = Question::None;
    if (confirmPanel) confirmPanel->SetActive(false);
    if (chooserPanel) chooserPanel->SetActive(false);
    if (canvas) canvas->Show(Editor());
    Refresh();
}

// Runs its body once per page instance, on the first show that has a prefab. The flag is set
// before the loops, so later shows do not add a second set of swatches.
void LevelEditorPage::BuildSwatches() {
    if (swatchesBuilt_ || !swatchPrefab) return;
    swatchesBuilt_ = true;
    // A missing parent skips its swatches without stopping the rest, so a page with a palette row
    // but no chooser grid still gets its palette.
    auto add = [&](engine::Object* parent, engine::Color colour, const std::string& name) {
        if (!parent) return;
        engine::Object& made = swatchPrefab->Instantiate(GetScene(), &parent->GetTransform());
        if (auto* swatch = made.GetComponent<EditorSwatch>()) swatch->Show(colour, name);
    };
    for (size_t i = 0; i < palette.size(); ++i)
        add(paletteRow.Get(), palette[i], "Swatch_" + std::to_string(i + 1));
    // The count runs on through hues and greys, so chooser names stay unique. With the default 12
    // hues and 5 shades, the colours are Chooser_1 to Chooser_60 and the 12 greys follow as
    // Chooser_61 to Chooser_72.
    int n = 0;
    for (const engine::Vec2& shade : chooserShades) {
        // Hue is the inner loop, so each shade fills one unbroken run of chooserHues swatches.
        // Dividing by chooserHues rather than one less keeps the last hue from repeating the
        // first, since hue 1 is hue 0 again.
        for (int hue = 0; hue < chooserHues; ++hue) {
            add(chooserGrid.Get(),
                FromHsv(static_cast<float>(hue) / static_cast<float>(chooserHues), shade.x, shade.y),
                "Chooser_" + std::to_string(++n));
        }
    }
    // Dividing by one less than the count makes the ends exact black and white: with 12 greys the
    // levels are 0, 1/11, up to 1. A single grey would divide by zero, so it is white instead.
    for (int grey = 0; grey < chooserGreys; ++grey) {
        const float level =
            chooserGreys > 1 ? static_cast<float>(grey) / static_cast<float>(chooserGreys - 1) : 1;
        add(chooserGrid.Get(), {level, level, level, 1}, "Chooser_" + std::to_string(++n));
    }
}

// Pulls everything from the editor and the canvas and changes neither, so it can be called at any
// time. Each scene reference is tested first, so a page with parts left out still works.
void LevelEditorPage::Refresh() {
    const LevelEditor& editor = Editor();
    // The eraser does not draw with the chosen colour, so the wall mark stays unlit while it is
    // held, even if the wall colour is still chosen.
    const bool wall = editor.Colour() == LevelPictures::kWallColor && editor.Tool() != EditorTool::Eraser;
    // A mark's place in toolMarks must equal its EditorTool value, the same number ChooseTool
    // takes.
    for (size_t i = 0; i < toolMarks.size(); ++i) {
        if (engine::Image* mark = toolMarks[i].Get())
            mark->color = static_cast<int>(i) == static_cast<int>(editor.Tool()) ? chosenTint : otherTint;
    }
    if (mirrorMark) mirrorMark->color = editor.Mirror() ? chosenTint : otherTint;
    if (wallMark) wallMark->color = wall ? chosenTint : otherTint;
    // The wall colour is stored as a reserved colour but drawn grey, so its swatch shows the grey.
    if (colourShown) colourShown->color = wall && canvas ? canvas->wallShade : editor.Colour();
    if (undoButton) undoButton->interactable = editor.CanUndo();
    if (redoButton) redoButton->interactable = editor.CanRedo();
    // Label 1 shows while a spot is being picked, 2 while zoomed in and 0 for the whole view. A
    // list of fewer than three labels leaves the text alone, as indexing it could run past the
    // end.
    if (zoomText && zoomLabels.size() >= 3 && canvas) {
        zoomText->text = zoomLabels[canvas->ChoosingZoom() ? 1 : canvas->Zoomed() ? 2 : 0];
    }
    if (titleText) titleText->text = Title();
}

// Refreshing here as well as after each button picks up changes made without this page's methods,
// such as the undo state after drawing on the canvas.
void LevelEditorPage::Update() {
    for (const std::string& file : engine::Input::DroppedFiles()) PasteDropped(file);
    Refresh();
}

void LevelEditorPage::PasteDropped(const std::string& file) {
    // Imported throws more than one exception type, so the catch takes std::exception. It throws
    // before Paste is entered, which leaves the canvas as it was.
    try {
        Editor().Paste(MyLevels::Imported(file));
        engine::Log::Info("level editor: " + file + " is on the canvas");
        Toast(pastedToast);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("level editor: ") + e.what());
        Toast(FillIn(pasteFailedToast, "{why}", WithFileName(e.what(), file)));
    }
}

void LevelEditorPage::ChooseTool(int tool) {
    // The number comes from outside as a plain int, so it is checked before the cast. Line must
    // stay the last EditorTool value, or tools after it are refused.
    if (tool < 0 || tool > static_cast<int>(EditorTool::Line)) return;
    Editor().ChooseTool(static_cast<EditorTool>(tool));
    Refresh();
}

void LevelEditorPage::ToggleMirror() {
    Editor().SetMirror(!Editor().Mirror());
    Refresh();
}

void LevelEditorPage::ChooseWall() {
    Editor().ChooseWall();
    Refresh();
}

// Picking a colour also closes the chooser, and CloseChooser does the refresh, so none is needed
// here.
void LevelEditorPage::ChooseColour(engine::Color colour) {
    Editor().ChooseColour(colour);
    CloseChooser();
}

void LevelEditorPage::OpenChooser() {
    if (chooserPanel) chooserPanel->SetActive(true);
}

void LevelEditorPage::CloseChooser() {
    if (chooserPanel) chooserPanel->SetActive(false);
    Refresh();
}

void LevelEditorPage::Undo() {
    Editor().Undo();
    Refresh();
}

void LevelEditorPage::Redo() {
    Editor().Redo();
    Refresh();
}

void LevelEditorPage::AskClear() {
    Ask(Question::Clear, clearQuestion);
}

void LevelEditorPage::ToggleZoom() {
    if (canvas) canvas->ToggleZoom();
    Refresh();
}

// The editor checks and stores the picture and reports back in EditorSave rather than by a thrown
// PictureError. The refresh after it lets the title go from newTitle to the level's number.
void LevelEditorPage::Save() {
    MyLevels* mine = MyLevels::Active();
    if (!mine) return;
    const EditorSave save = Editor().Save(*mine, checkName);
    if (save.saved) {
        engine::Log::Info("level editor: saved as my level " + std::to_string(save.number));
        Toast(FillIn(savedToast, "{n}", std::to_string(save.number)));
    } else {
        engine::Log::Error("level editor: not saved: " + save.message);
        Toast(FillIn(notSavedToast, "{why}", save.message));
    }
    Refresh();
}

std::string LevelEditorPage::Title() const {
    const int number = Editor().Number();
    return number > 0 ? FillIn(editTitle, "{n}", std::to_string(number)) : newTitle;
}

// Everything that can refuse the test comes first, so an early return leaves the session, the
// difficulty and the store untouched.
void LevelEditorPage::Test() {
    MyLevels* mine = MyLevels::Active();
    MyLevelsList* list = MyLevelsList::OnPage();
    if (!mine || !list) return;
    try {
        MyLevels::Check(Editor().Canvas(), checkName);
    } catch (const engine::PictureError& e) {
        Toast(FillIn(notPlayableToast, "{why}", e.what()));
        return;
    }
    Session& session = TheSession();
    session.trial = true;
    // Must be read before the difficulty is set to Easy below, or the player's own choice is lost.
    session.difficultyBefore = UIManager::levelDifficulty;
    // The store gets its own copy of the canvas, which its Load returns for kTrial; no level file
    // is written.
    mine->SetTrial(Editor().Canvas());
    UIManager::levelDifficulty = LevelDifficulty::Easy;
    engine::Log::Info("level editor: test play at Easy");
    list->PlayTrial(Title());
}

void LevelEditorPage::Back() {
    if (Editor().Unsaved()) {
        Ask(Question::Leave, leaveQuestion);
    } else {
        Leave();
    }
}

// Closes one layer per press, topmost first: a pending question, then the chooser, then the page
// itself through Back, which may ask in turn.
void LevelEditorPage::AnswerBackKey() {
    if (asked_ != Question::None) {
        Cancel();
    } else if (chooserPanel && chooserPanel->ActiveSelf()) {
        CloseChooser();
    } else {
        Back();
    }
}

void LevelEditorPage::Leave() {
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Open();
}

// Only one question can be pending; a new one replaces the old, and nothing is done until Confirm
// reads asked_.
void LevelEditorPage::Ask(Question question, const std::string& text) {
    asked_ = question;
    if (confirmText) confirmText->text = text;
    if (confirmPanel) confirmPanel->SetActive(true);
}

void LevelEditorPage::Confirm() {
    // Taking the question and resetting it in one step means a repeated press finds None and
    // neither clears nor leaves twice.
    const Question asked = std::exchange(asked_, Question::None);
    if (confirmPanel) confirmPanel->SetActive(false);
    if (asked == Question::Clear) Editor().Clear();
    if (asked == Question::Leave) Leave();
    Refresh();
}

void LevelEditorPage::Cancel() {
    asked_ = Question::None;
    if (confirmPanel) confirmPanel->SetActive(false);
}

}  // namespace _0_Quarrion::Scripts
