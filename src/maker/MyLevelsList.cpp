/*
 * Shows the player's own levels as tiles and carries out what is asked of each one. Refresh is the
 * centre: it throws the tiles away and builds them anew from MyLevels::Active() and the shared
 * UIManager::levelDifficulty, so an action that may change either calls it afterwards. Playing
 * goes through StartPlay, which sets the UIManager state before handing over the level number.
 * Deleting takes two steps, with pendingDelete_ holding the number in between and 0 meaning that
 * no question is on show.
 */
#include "maker/MyLevelsList.h"

#include <utility>

#include "game/state/StarRecords.h"
#include "game/state/StoredCounter.h"
#include "maker/LevelEditorPage.h"
#include "maker/MakerPage.h"
#include "maker/MyLevelTile.h"
#include "maker/MyLevels.h"
#include "maker/ShareLevelPage.h"
#include "maker/TextMarks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/device/PicturePicker.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Difficulty = LevelDifficulty;

}  // namespace

// Each string is the name the descriptor knows a member by; the compiler does not check it against
// the member beside it.
void MyLevelsList::Describe(engine::ComponentDescriptor<MyLevelsList>& d) {
    d.Field("tilePrefab", &MyLevelsList::tilePrefab)
        .Field("grid", &MyLevelsList::grid)
        .Field("emptyNote", &MyLevelsList::emptyNote)
        .Field("tabs", &MyLevelsList::tabs)
        .Field("chosenTab", &MyLevelsList::chosenTab)
        .Field("otherTab", &MyLevelsList::otherTab)
        .Field("confirmPanel", &MyLevelsList::confirmPanel)
        .Field("confirmText", &MyLevelsList::confirmText)
        .Field("confirmQuestion", &MyLevelsList::confirmQuestion)
        .Field("copiedToast", &MyLevelsList::copiedToast)
        .Field("deletedToast", &MyLevelsList::deletedToast)
        .Field("failedToast", &MyLevelsList::failedToast)
        .Field("importedToast", &MyLevelsList::importedToast)
        .Field("importFailedToast", &MyLevelsList::importFailedToast)
        .Field("openedToast", &MyLevelsList::openedToast)
        .Field("openFailedToast", &MyLevelsList::openFailedToast)
        .Field("pickerTitle", &MyLevelsList::pickerTitle)
        .Field("noPickerToast", &MyLevelsList::noPickerToast)
        .Method("PickPicture", &MyLevelsList::PickPicture)
        .Method("Open", &MyLevelsList::Open)
        .Method("ChooseDifficulty", &MyLevelsList::ChooseDifficulty)
        .Method("Back", &MyLevelsList::Back)
        .Method("NewLevel", &MyLevelsList::NewLevel)
        .Method("ConfirmDelete", &MyLevelsList::ConfirmDelete)
        .Method("CancelDelete", &MyLevelsList::CancelDelete);
}

MyLevelsList* MyLevelsList::OnPage() {
    return OnMakerPage<MyLevelsList>(PageSlot::MyLevels);
}

void MyLevelsList::Open() {
    UIManager* ui = UIManager::instance;
    // When ResumeAfterTrial answers true, the call ends here and the list is neither enabled nor
    // rebuilt.
    if (!ui || LevelEditorPage::ResumeAfterTrial()) return;
    ui->myLevelType = LevelsType::Mine;
    // This has to come before Refresh, which uses the difficulty to light a tab and to look up the
    // star records.
    if (UIManager::levelDifficulty == Difficulty::none) UIManager::levelDifficulty = Difficulty::Easy;
    ui->EnablePage(PageSlot::MyLevels);
    Refresh();
    // The exchange sets openedLevel back to 0 while reading it, so the news is told once: 7 gives
    // "The shared level is now your level 7", and the next Open says nothing. openFailure is
    // emptied the same way.
    if (openedLevel > 0) Toast(FillIn(openedToast, "{n}", std::to_string(std::exchange(openedLevel, 0))));
    if (!openFailure.empty())
        Toast(FillIn(openFailedToast, "{why}", std::exchange(openFailure, std::string())));
}

void MyLevelsList::Update() {
    for (const std::string& file : engine::Input::DroppedFiles()) ImportDropped(file);
}

void MyLevelsList::ImportDropped(const std::string& file) {
    MyLevels* mine = MyLevels::Active();
    if (!mine) return;
    try {
        const int number = mine->Import(file);
        engine::Log::Info("my levels: " + file + " is my level " + std::to_string(number));
        Toast(FillIn(importedToast, "{n}", std::to_string(number)));
        // Kept already; the editor shows how the picture came out, for the player to touch it up.
        Refresh();
        // Edit also drops a delete question still on show. The return below skips the last
        // Refresh, which serves the failed import.
        Edit(number);
        return;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("my levels: ") + e.what());
        // The log line above keeps the reason as thrown, while the toast shortens the file's whole
        // path to its name.
        Toast(FillIn(importFailedToast, "{why}", WithFileName(e.what(), file)));
    }
    Refresh();
}

void MyLevelsList::PickPicture() {
    CancelDelete();
    // A refusal comes from the page between frames, maybe after the list has gone.
    engine::Ref<MyLevelsList> self(this);
    // There are two ways to fail: a false result means that no chooser opened, and the callback
    // brings the reason for a later refusal.
    const bool opened = engine::PicturePicker::Active().Open(pickerTitle, [self](const std::string& why) {
        if (self) self->Toast(FillIn(self->importFailedToast, "{why}", why));
    });
    if (!opened) Toast(noPickerToast);
}

void MyLevelsList::ChooseDifficulty(int difficulty) {
    // The check comes before the cast, so a number outside 0 to 2 leaves the chosen difficulty and
    // the tiles as they were.
    if (difficulty < 0 || difficulty > 2) return;
    UIManager::levelDifficulty = static_cast<Difficulty>(difficulty);
    engine::Log::Info(std::string("my levels: ") + NameOf(UIManager::levelDifficulty));
    Refresh();
}

void MyLevelsList::Back() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    // Cleared before leaving, so that no pending number or open question is waiting when the list
    // is next shown.
    CancelDelete();
    ui->myLevelType = LevelsType::none;
    ui->EnablePage(PageSlot::Menu);
}

void MyLevelsList::AnswerBackKey() {
    // With a question on show, the first press only closes it and a second one leaves the page.
    if (pendingDelete_ != 0) {
        CancelDelete();
    } else {
        Back();
    }
}

void MyLevelsList::Refresh() {
    for (auto& tile : tiles_) {
        // A tile may have been destroyed elsewhere, in which case its Ref tests false and is
        // passed over.
        if (tile) GetScene().Destroy(*tile);
    }
    tiles_.clear();
    shown_.clear();
    const int difficulty = static_cast<int>(UIManager::levelDifficulty);
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Tabs are matched by position: difficulty 1 gives tabs[1] the chosen colour and the
        // others otherTab.
        if (engine::Image* tab = tabs[i].Get())
            tab->color = static_cast<int>(i) == difficulty ? chosenTab : otherTab;
    }
    MyLevels* mine = MyLevels::Active();
    // Without a store, a prefab or a grid no tile is made, shown_ stays empty and the empty note
    // appears.
    if (mine && tilePrefab && grid) {
        for (const MyLevel& level : mine->List()) {
            engine::Object& tile = tilePrefab->Instantiate(GetScene(), &grid->GetTransform());
            // The record's key includes the difficulty, so one level can show different stars
            // under each tab. That is why changing tabs rebuilds the tiles.
            const int stars =
                ReadCounter(StarRecordKey(LevelsType::Mine, UIManager::levelDifficulty, level.number), 0,
                            CounterRange::StarRecord);
            if (auto* face = tile.GetComponent<MyLevelTile>()) face->Show(level.number, level.picture, stars);
            tiles_.emplace_back(&tile);
            shown_.push_back(level.number);
        }
    }
    if (emptyNote) emptyNote->SetActive(shown_.empty());
}

void MyLevelsList::Play(int number) {
    StartPlay(number, "");
}

void MyLevelsList::PlayTrial(const std::string& title) {
    StartPlay(MyLevels::kTrial, title);
}

void MyLevelsList::StartPlay(int number, const std::string& title) {
    UIManager* ui = UIManager::instance;
    MyLevels* mine = MyLevels::Active();
    if (!ui || !mine) return;
    try {
        // The loaded picture is not kept; this call is here to find a damaged file before any
        // UIManager state changes. For level 4 the player then reads "Level 4 can't be played: its
        // file is damaged" and stays on the list.
        mine->Load(number);
    } catch (const engine::PictureError& e) {
        engine::Log::Error(std::string("my levels: ") + e.what());
        Toast(FillIn(FillIn(failedToast, "{n}", std::to_string(number)), "{why}", "its file is damaged"));
        Refresh();
        return;
    }
    if (ReadCounter("FirstTime", 0, CounterRange::Flag) == 0 && ui->helpPanel) ui->helpPanel->SetActive(true);
    // These four values are set before LevelButtonClicked so that they already describe this level
    // while that call runs.
    ui->myLevelType = LevelsType::Mine;
    ui->selectedMineLevelNum = number;
    ui->levelTitle = title;
    UIManager::ReturnToMyLevels = true;
    ui->LevelButtonClicked(number);
}

void MyLevelsList::Copy(int number) {
    MyLevels* mine = MyLevels::Active();
    if (!mine) return;
    try {
        // Load runs first, so a picture that cannot be read throws before Add stores anything.
        // Copying level 2 into a new level 5 says "Level 2 copied as level 5".
        const int copy = mine->Add(mine->Load(number));
        Toast(FillIn(FillIn(copiedToast, "{n}", std::to_string(number)), "{m}", std::to_string(copy)));
    } catch (const engine::PictureError& e) {
        engine::Log::Error(std::string("my levels: ") + e.what());
    }
    Refresh();
}

void MyLevelsList::NewLevel() {
    CancelDelete();
    if (LevelEditorPage* editor = LevelEditorPage::OnPage()) editor->OpenNew();
}

void MyLevelsList::Edit(int number) {
    CancelDelete();
    LevelEditorPage* editor = LevelEditorPage::OnPage();
    // A false result means the editor did not open the level, so the list is built again from what
    // the store now holds.
    if (editor && !editor->OpenLevel(number)) Refresh();
}

void MyLevelsList::Share(int number) {
    CancelDelete();
    if (ShareLevelPage* share = ShareLevelPage::OnPage()) share->Open(number);
}

void MyLevelsList::AskDelete(int number) {
    // Nothing is removed yet. Asking about another level replaces the number, so only the latest
    // one can be confirmed.
    pendingDelete_ = number;
    if (confirmText) confirmText->text = FillIn(confirmQuestion, "{n}", std::to_string(number));
    if (confirmPanel) confirmPanel->SetActive(true);
}

void MyLevelsList::ConfirmDelete() {
    // The number is copied first because CancelDelete sets pendingDelete_ to 0. A confirm with no
    // question pending therefore reads 0 and stops at the check below.
    const int number = pendingDelete_;
    CancelDelete();
    MyLevels* mine = MyLevels::Active();
    if (number < 1 || !mine) return;
    // The toast depends on Remove reporting success, but the list is rebuilt either way.
    if (mine->Remove(number)) Toast(FillIn(deletedToast, "{n}", std::to_string(number)));
    Refresh();
}

// Can be called with nothing pending, which lets other actions use it as a plain reset.
void MyLevelsList::CancelDelete() {
    pendingDelete_ = 0;
    if (confirmPanel) confirmPanel->SetActive(false);
}

void MyLevelsList::Toast(const std::string& text) const {
    // Without an AdManager the message is dropped, and callers are not told.
    if (AdManager::Instance) AdManager::Instance->ShowToast(text);
}

}  // namespace _0_Quarrion::Scripts
