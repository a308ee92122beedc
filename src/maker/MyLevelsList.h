#pragma once
// MyLevelsList: the My Levels page. It lists the player's own levels (MyLevels) as picture tiles in
// the order made, at the difficulty chosen on its tabs with that difficulty's star records, and
// plays, edits, copies, shares or deletes a level (a delete asks first); a tile before the levels
// opens the editor on a new one. Every level is open from the start. A level played from here comes
// back to this list, as the other sets come back to theirs. A picture dropped on the window or
// chosen through its picture button becomes a new level.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/input/BackKeyAnswer.h"
#include "ui/PageOpener.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class MyLevelsList : public engine::Component, public PageOpener {
public:
    static void Describe(engine::ComponentDescriptor<MyLevelsList>& d);

    // The one on the page manager's My Levels page, shown or not; null without one.
    static MyLevelsList* OnPage();
    // A shared level the program kept as it started (its number), or why it could not: said on a
    // toast when the list opens.
    static inline int openedLevel = 0;
    static inline std::string openFailure;

    engine::TemplateRef tilePrefab;
    engine::Ref<engine::Object> grid;
    engine::Ref<engine::Object> emptyNote;         // shown while there is no level
    std::vector<engine::Ref<engine::Image>> tabs;  // Easy, Medium, Hard
    engine::Color chosenTab{1, 1, 1, 1};
    engine::Color otherTab{1, 1, 1, 0.45f};
    engine::Ref<engine::Object> confirmPanel;
    engine::Ref<engine::Text> confirmText;
    // Texts with {n} for the level's number and {m} for a copy's.
    std::string confirmQuestion = "Delete level {n}?";
    std::string copiedToast = "Level {n} copied as level {m}";
    std::string deletedToast = "Level {n} deleted";
    std::string failedToast = "Level {n} can't be played: {why}";
    std::string importedToast = "Your picture is now level {n}";
    std::string importFailedToast = "That picture can't be a level: {why}";
    std::string openedToast = "The shared level is now your level {n}";
    std::string openFailedToast = "The shared level can't be opened: {why}";
    // The picture button: the chooser's title, and what to do where the machine has no chooser.
    std::string pickerTitle = "Choose a picture for a level";
    std::string noPickerToast = "Drop a picture on the window to make a level of it";

    // The menu's Create button: the page at the last difficulty chosen (Easy at first).
    void Open() override;
    // A picture dropped on the window while the list shows becomes a new level.
    void Update() override;
    // While the list shows, the back key is its Back button, or says no to a delete on show.
    void OnEnable() override { backKey_.Hold(); }
    void OnDisable() override { backKey_.Release(); }
    // The picture button: asks for a picture file, which then comes as a dropped one.
    void PickPicture();
    void ChooseDifficulty(int difficulty);
    void Back();
    void Play(int number);
    // Plays the picture on trial (MyLevels::kTrial) with `title` on the play banner.
    void PlayTrial(const std::string& title);
    // The editor on a blank picture, or on level `number`.
    void NewLevel();
    void Edit(int number);
    void Copy(int number);
    void Share(int number);
    void AskDelete(int number);
    void ConfirmDelete();
    void CancelDelete();

    // The numbers of the levels on show, in order.
    const std::vector<int>& Shown() const { return shown_; }

private:
    void Refresh();
    void ImportDropped(const std::string& file);
    void Toast(const std::string& text) const;
    void AnswerBackKey();
    void StartPlay(int number, const std::string& title);

    std::vector<engine::Ref<engine::Object>> tiles_;
    std::vector<int> shown_;
    int pendingDelete_ = 0;
    engine::BackKeyAnswer backKey_{[this] { AnswerBackKey(); }};
};

}  // namespace _0_Quarrion::Scripts
