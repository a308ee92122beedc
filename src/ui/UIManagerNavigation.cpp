// UIManager: the scene start, the button dispatcher, the hand-over into play and the help overlay.

#include <functional>
#include <map>

#include "game/level/LevelGenerator.h"
#include "game/level/LevelPictures.h"
#include "game/level/WinPayment.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "game/state/StarRecords.h"
#include "game/state/StoredCounter.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Task.h"
#include "platform/time/Time.h"
#include "rewards/DailyBonusHandler.h"
#include "shell/AdManager.h"
#include "shell/ShellPopups.h"
#include "shell/SoundPool.h"
#include "ui/PageOpener.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Difficulty = LevelDifficulty;

// The level list scrolls to the newest open level once it is laid out.
constexpr engine::GameDuration kScrollAfterLayout = engine::GameSeconds(0.1);
// The loading page covers the level's construction; after the first help, play waits a moment.
constexpr std::chrono::milliseconds kLoadingPage{5000};
constexpr std::chrono::milliseconds kAfterFirstHelp{1000};

// Calls into the shell only while its object is alive; without it the rest of a step still runs.
template <typename F>
void WithShell(F&& call) {
    if (AdManager* shell = AdManager::Instance.Get()) call(*shell);
}

// Volume and time scale change together, so a paused game is both still and silent. Both settings
// outlive a scene load, so a button that leaves the pause page has to call this with true before
// it reloads.
void SetPlaying(bool playing) {
    engine::Audio::SetMasterVolume(playing ? 1.0f : 0.0f);
    engine::Time::SetTimeScale(playing ? 1.0f : 0.0f);
}

}  // namespace

// Picks the first page from flags that SetReturnFlag left before the reload: My Levels first, then
// the list of the set just played, else the menu. The page comes after the totals, the star
// records and any owed payment, so it opens on finished state.
void UIManager::Start() {
    // The lists hold one button per picture found, so no counter can open a level without one.
    const LevelPictures& pictures = LevelPictures::Active();
    // A count of zero leaves the total at the value it already had, here and for the special set
    // below.
    if (pictures.Count(LevelsType::Classic) > 0)
        totalClassicLevelNumbers = pictures.Count(LevelsType::Classic);
    if (pictures.Count(LevelsType::Special) > 0)
        totalSpecialLevelNumbers = pictures.Count(LevelsType::Special);
    // The totals set how far the star records reach, so they must be final before these two calls.
    CreateAbsentStarRecords(LevelsType::Classic, totalClassicLevelNumbers);
    CreateAbsentStarRecords(LevelsType::Special, totalSpecialLevelNumbers);
    // A level won just before the game closed is paid now, once.
    if (WinPayment::Settle())
        engine::Log::Info("level end: paid the win of a level left before its page opened");
    // The page is looked up only when the flag asks for it. If the page or its PageOpener is
    // missing, the chain falls through to the level lists or the menu, so some page is still
    // opened.
    engine::Object* myLevelsPage = ReturnToMyLevels ? PageObject(PageSlot::MyLevels) : nullptr;
    if (PageOpener* myLevels = myLevelsPage ? myLevelsPage->GetComponent<PageOpener>() : nullptr) {
        ReturnToMyLevels = false;
        myLevels->Open();
    } else if (FromClassicLevelComplete || FromSpecialLevelComplete) {
        if (FromClassicLevelComplete) {
            EnablePage(PageSlot::ClassicLevels);
            engine::Log::Info(std::string("leveldifficulty::") + NameOf(levelDifficulty));
            SpawnClassicLevelsButtons();
            // SetReturnFlag reads the set when the next level ends, and this path skips the
            // ChooseSet call that would have stored it.
            myLevelType = LevelsType::Classic;
        } else {
            EnablePage(PageSlot::SpecialLevels);
            SpawnSpecialLevelsButtons();
            myLevelType = LevelsType::Special;
        }
        // The flags serve one load. Left standing, they would bring a later Home press back to
        // this list instead of the menu.
        FromClassicLevelComplete = false;
        FromSpecialLevelComplete = false;
        WithShell([](AdManager& shell) { shell.RunActions(AdManager::PageType::LvlSelection, 1); });
    } else {
        EnablePage(PageSlot::Menu);
        WithShell([](AdManager& shell) { shell.RunActions(AdManager::PageType::Menu, 1); });
    }
    if (totalStarsAndDiamondsObj) totalStarsAndDiamondsObj->SetActive(true);
    // The counters are refreshed whichever page was opened, and after WinPayment::Settle, so they
    // can take in what it paid.
    UpdateStarsCount();
    UpdateDiamondsCount();
    UpdateKeysUI();
}

// Carries the set being played across a reload, so it must run before ReloadGameScene. Classic and
// Special each clear the other's flag, so Start finds one of the two at most. With no set chosen,
// no flag changes and Start is left to whatever flags already stand.
void UIManager::SetReturnFlag() {
    if (myLevelType == LevelsType::Classic) {
        FromClassicLevelComplete = true;
        FromSpecialLevelComplete = false;
    } else if (myLevelType == LevelsType::Special) {
        FromClassicLevelComplete = false;
        FromSpecialLevelComplete = true;
    } else if (myLevelType == LevelsType::Mine) {
        ReturnToMyLevels = true;
    }
}

// Only asks for the scene by name; where the player lands is decided by the flags that the next
// Start reads. Without an engine nothing happens.
void UIManager::ReloadGameScene() {
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Scenes().LoadScene("InGame");
}

void UIManager::ChooseDifficulty(LevelDifficulty difficulty) {
    levelDifficulty = difficulty;
    engine::Log::Info(std::string("LevelDifficulty::") + NameOf(difficulty));
    // This only schedules the scroll by method name, so the page opened on the next line comes
    // first, and the list has 0.1 s of game time to be laid out.
    Invoke("ShowLatestLevelUnlocked", kScrollAfterLayout);
    EnableLevelSelectionPage();
}

// The table is built on the first call and then shared. Its rows capture nothing and get the
// manager as an argument, so they stay valid when a reload replaces the UIManager. If a name were
// listed twice, the map would keep the first row.
const std::map<std::string, UIManager::ButtonAction>& UIManager::ButtonRows() {
    static const std::map<std::string, ButtonAction> table = {
        {"PauseBtn", [](UIManager& ui) { SetPlaying(false), ui.EnablePage(PageSlot::Pause); }},
        {"Pause_ResumeBtn", [](UIManager& ui) { SetPlaying(true), ui.EnablePage(PageSlot::InGame); }},
        {"Pause_HomeBtn",
         [](UIManager& ui) {
             // Must come before the reload, or the next scene would start muted and with time
             // standing still. No return flag is set here, which is what sends Home to the menu.
             SetPlaying(true);
             WithShell([](AdManager& shell) { shell.RunActions(AdManager::Actiontype::Pause_Home, 1); });
             ui.ReloadGameScene();
         }},
        {"Pause_RetryBtn",
         [](UIManager& ui) {
             SetPlaying(true);
             // The one difference from Pause_HomeBtn: with the flag set, the reloaded scene opens
             // the level list of the same set.
             ui.SetReturnFlag();
             WithShell([](AdManager& shell) { shell.RunActions(AdManager::Actiontype::Pause_Home, 1); });
             ui.ReloadGameScene();
         }},
        {"LC_NextBtn",
         [](UIManager& ui) {
             ui.SetReturnFlag();
             WithShell([](AdManager& shell) {
                 engine::Log::Info("TotalLvlNumber::" + std::to_string(totalLevelNumber));
                 shell.RunActions(AdManager::Actiontype::LC_Next, totalLevelNumber);
             });
             ui.ReloadGameScene();
         }},
        {"LC_HomeBtn", [](UIManager& ui) { ui.ReloadGameScene(); }},
        {"AddLife_NoBtn",
         [](UIManager&) {
             if (LevelGenerator::Instance) LevelGenerator::Instance->ShowRetryLevel();
         }},
        {"ClassicLevelsBtn", [](UIManager& ui) { ui.ChooseSet(LevelsType::Classic); }},
        {"SpecialLevelsBtn", [](UIManager& ui) { ui.ChooseSet(LevelsType::Special); }},
        {"Mode_EasyBtn", [](UIManager& ui) { ui.ChooseDifficulty(Difficulty::Easy); }},
        {"Mode_MediumBtn", [](UIManager& ui) { ui.ChooseDifficulty(Difficulty::Medium); }},
        {"Mode_HardBtn", [](UIManager& ui) { ui.ChooseDifficulty(Difficulty::Hard); }},
        {"Mode_BackBtn",
         [](UIManager& ui) {
             ui.EnablePage(PageSlot::Menu);
             levelDifficulty = Difficulty::none;
             ui.myLevelType = LevelsType::none;
         }},
        {"LS_BackBtn",
         [](UIManager& ui) {
             ui.EnablePage(PageSlot::ModeSelection);
             // Only the difficulty is undone, because the mode page still needs the set chosen
             // before it. Mode_BackBtn, one page further back, clears both.
             levelDifficulty = Difficulty::none;
         }},
        {"SkinsBtn",
         [](UIManager& ui) { engine::Log::Info("Skins Btn Clicked"), ui.EnablePage(PageSlot::Skins); }},
        {"SettingsBtn",
         [](UIManager& ui) { engine::Log::Info("settings Btn Clicked"), ui.EnablePage(PageSlot::Settings); }},
        {"SpinWheel",
         [](UIManager& ui) {
             engine::Log::Info("Spin Wheel Btn Clicked"), ui.EnablePage(PageSlot::SpinWheel);
         }},
        {"DailyBonus",
         [](UIManager&) {
             engine::Log::Info("DailyBonus Btn Clicked");
             if (DailyBonusHandler::Instance) DailyBonusHandler::Instance->Open();
         }},
        {"Help_BackBtn", [](UIManager& ui) { engine::Log::Info("Help Btn Clicked"), ui.CloseHelp(); }},
        {"Share", [](UIManager&) { engine::Log::Info("Share Btn Clicked"); }},
        {"RateBtn",
         [](UIManager&) {
             engine::Log::Info("Rate Btn Clicked");
             // The player asks to rate: the same prompt the shell offers after rating levels.
             if (ShellPopups::CanOpen(ShellPopups::ratePrompt, "rate prompt"))
                 ShellPopups::OpenNow(*ShellPopups::ratePrompt);
         }},
        {"UnlockAllLevelsBtn", [](UIManager& ui) { ui.UnlockAllLevelsBtnClicked(); }},
    };
    return table;
}

bool UIManager::HandlesButton(const std::string& btnName) {
    return ButtonRows().count(btnName) != 0;
}

// The click sounds before the lookup, so a name without a row is heard but does nothing else. Code
// can press a button this way too: SkipLevelSuccessEvent sends LC_NextBtn.
void UIManager::OnButtonClickEvents(std::string btnName) {
    SoundPool::Click();
    auto row = ButtonRows().find(btnName);
    if (row != ButtonRows().end()) row->second(*this);
}

// First half of choosing a level list; ChooseDifficulty is the second. ClassicLevelsBtn and then
// Mode_EasyBtn leave Classic in myLevelType and Easy in levelDifficulty.
void UIManager::ChooseSet(LevelsType set) {
    EnablePage(PageSlot::ModeSelection);
    myLevelType = set;
    WithShell([](AdManager& shell) { shell.RunActions(AdManager::Actiontype::LvlSelection_Play, 1); });
}

engine::Routine UIManager::EnableInGame(engine::GameDuration waittime) {
    // Starts the loading page's own sequence and does not wait for it: its 5000 ms run alongside
    // waittime, and the steps below happen under the page if waittime is the shorter.
    ShowLoadingPage();
    co_await engine::WaitForSeconds{waittime};
    if (PlayerController::Instance) {
        PlayerController::Instance->MatchPoolToLevel();
        PlayerController::Instance->ApplySkins();
    }
    if (levelGenerator) levelGenerator->SetActive(true);
    ActivatePowerupButtons();
    EnablePage(PageSlot::InGame);
    ShowLevelBanner();
    // Stars won on the menu since the scene started (a bonus, the wheel, a gift) are the balance too.
    UpdateInGameStarCount(GameEnums::StarsCount());
    WithShell([](AdManager& shell) { shell.RunActions(AdManager::Actiontype::LvlSelection_Play, 1); });
}

namespace {

// Both waits hold the controller of the scene they started in: after a reload it reads as gone
// and the wait ends without touching the new scene.
engine::Task LoadingSequence(engine::Ref<engine::Object> loadingPage, engine::Ref<PlayerController> player) {
    if (loadingPage) loadingPage->SetActive(true);
    co_await engine::Delay(kLoadingPage);
    if (loadingPage) loadingPage->SetActive(false);
    // FirstTime is 1 once the help has been closed in play. Until then play is not started here:
    // CloseHelp does it, so a new player can read the help first.
    if (ReadCounter("FirstTime", 0, CounterRange::Flag) == 1 && player) player->_startGame = true;
}

engine::Task StartPlayAfterFirstHelp(engine::Ref<PlayerController> player) {
    co_await engine::Delay(kAfterFirstHelp);
    if (player) player->_startGame = true;
}

}  // namespace

void UIManager::ShowLoadingPage() {
    engine::Ref<engine::Object> page;
    // Without a shell the reference stays empty. The sequence then shows no page but still waits
    // and starts play.
    if (AdManager* shell = AdManager::Instance.Get()) page = shell->LoadingPage;
    LoadingSequence(page, PlayerController::Instance);
}

void UIManager::HelpButtonClicked() {
    OpenHelp();
}

// Every opening starts at the top, with how to play, wherever the last reader left it.
void UIManager::OpenHelp() {
    if (helpContent) helpContent->GetTransform().SetLocalPosition({0, 0, 0});
    if (helpPanel) helpPanel->SetActive(true);
}

// A live LevelGenerator means the help lies over a level, so closing it only uncovers the game.
// Otherwise the reader goes back to the settings page with time running at normal speed.
void UIManager::CloseHelp() {
    bool inPlay = static_cast<bool>(LevelGenerator::Instance);
    if (!inPlay) {
        engine::Time::SetTimeScale(1.0f);
        if (helpPanel) helpPanel->SetActive(false);
        EnablePage(PageSlot::Settings);
        return;
    }
    if (helpPanel) helpPanel->SetActive(false);
    // Only the first close in play passes here. It stores 1, so later levels are started by
    // LoadingSequence and closing the help again starts nothing.
    if (ReadCounter("FirstTime", 0, CounterRange::Flag) == 0) {
        engine::Prefs::Active().SetInt("FirstTime", 1);
        StartPlayAfterFirstHelp(PlayerController::Instance);
    }
}

}  // namespace _0_Quarrion::Scripts
