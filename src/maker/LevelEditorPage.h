#pragma once
// LevelEditorPage: the page where the player draws a level of their own. It holds the editor
// (LevelEditor) for the whole run, so a test play, which leaves for the play field and comes back
// through a scene load, finds the picture and its undo history as they were. The page shows the
// canvas, the tools with the chosen one lit, the palette and a wider colour chooser; it saves
// through the My Levels store after the check every level passes, and asks before it clears the
// picture or leaves it unsaved.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Vector.h"
#include "platform/input/BackKeyAnswer.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class EditorCanvas;
class LevelEditor;

class LevelEditorPage : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LevelEditorPage>& d);

    // The one on the page manager's editor page, shown or not; null without one.
    static LevelEditorPage* OnPage();
    // The picture being edited, kept for the run.
    static LevelEditor& Editor();
    // After a test play: shows the editor again with its picture, true; false when no test ran.
    static bool ResumeAfterTrial();

    engine::Ref<EditorCanvas> canvas;
    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<engine::Image>> toolMarks;  // pencil, eraser, fill, picker, line
    engine::Ref<engine::Image> mirrorMark;
    engine::Ref<engine::Image> wallMark;
    engine::Color chosenTint{1, 1, 1, 1};
    engine::Color otherTint{1, 1, 1, 0.45f};
    engine::Ref<engine::Image> colourShown;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> redoButton;
    engine::Ref<engine::Text> zoomText;
    std::vector<std::string> zoomLabels{"Zoom", "Tap a spot", "Whole"};
    engine::Ref<engine::Object> confirmPanel;
    engine::Ref<engine::Text> confirmText;
    engine::TemplateRef swatchPrefab;
    engine::Ref<engine::Object> paletteRow;
    std::vector<engine::Color> palette;
    engine::Ref<engine::Object> chooserPanel;
    engine::Ref<engine::Object> chooserGrid;
    // The chooser's swatches: this many hues around the wheel, in rows of these
    // (saturation, brightness) pairs, and a row of this many greys from black to white.
    int chooserHues = 12;
    std::vector<engine::Vec2> chooserShades{{0.35f, 1}, {0.7f, 1}, {1, 1}, {1, 0.7f}, {1, 0.45f}};
    int chooserGreys = 12;
    // Texts with {n} for the level's number and {why} for what is wrong.
    std::string newTitle = "New level";
    std::string editTitle = "Level {n}";
    std::string checkName = "Your level";
    std::string savedToast = "Saved as level {n}";
    std::string notSavedToast = "Not saved. {why}";
    std::string notPlayableToast = "Can't play it yet. {why}";
    std::string pastedToast = "Your picture is on the canvas: touch it up and save it";
    std::string pasteFailedToast = "That picture can't be a level: {why}";
    std::string clearQuestion = "Clear the whole picture?";
    std::string leaveQuestion = "Leave without saving?";

    // Opens the page on a blank picture, kept as a new level when saved.
    void OpenNew();
    // Opens the page on level `number` of the player's own, saved over it; false when it cannot be read.
    bool OpenLevel(int number);

    void ChooseTool(int tool);
    void ToggleMirror();
    void ChooseWall();
    void ChooseColour(engine::Color colour);
    void OpenChooser();
    void CloseChooser();
    void Undo();
    void Redo();
    void AskClear();
    void ToggleZoom();
    void Save();
    // Plays the picture at once at Easy, unsaved; the play comes back here.
    void Test();
    void Back();
    // The answers to the question on show (clear, or leave unsaved).
    void Confirm();
    void Cancel();

    // A picture dropped on the window while the page shows takes the canvas's place (one step back).
    void Update() override;
    // While the page shows, the back key is its Back button, or closes the question or chooser on show.
    void OnEnable() override { backKey_.Hold(); }
    void OnDisable() override { backKey_.Release(); }

private:
    enum class Question { None, Clear, Leave };

    void ShowPage();
    void Refresh();
    void BuildSwatches();
    void Ask(Question question, const std::string& text);
    void Leave();
    void PasteDropped(const std::string& file);
    void AnswerBackKey();
    // "New level", or "Level 3" for a picture saved over level 3: the page's title and the test
    // play's banner.
    std::string Title() const;

    Question asked_ = Question::None;
    bool swatchesBuilt_ = false;
    engine::BackKeyAnswer backKey_{[this] { AnswerBackKey(); }};
};

}  // namespace _0_Quarrion::Scripts
