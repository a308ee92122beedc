/*
 * Gathers the state of a run into one JSON object. BuildReport writes the scene and clocks itself,
 * then calls one helper per topic, each reading live singletons, static counters or the
 * preferences store. A missing singleton leaves its values out, null or at a default, so a report
 * can be built in any scene. The page found by PagesPart also feeds PlayPart, which derives the
 * outcome from it. Apart from a log line when a level cannot be encoded, the helpers only read.
 */
#include "app/Report.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/level/Cell.h"
#include "game/level/LevelCode.h"
#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/play/Timer.h"
#include "game/powerups/PowerUpType.h"
#include "game/state/GameEnums.h"
#include "maker/LevelEditor.h"
#include "maker/LevelEditorPage.h"
#include "maker/MyLevels.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "popups/ExitPageHandler.h"
#include "popups/MenuAdPageHandler.h"
#include "popups/RatePageHandler.h"
#include "popups/ShareApp.h"
#include "rewards/DailyBonusHandler.h"
#include "rewards/GiftBoxRewardHandler.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"
#include "ui/UIManager.h"

namespace {

using namespace _0_Quarrion::Scripts;

// The page is the slot index of the active page, or null when no page is active or there is no
// UIManager; in the latter case the level type and number are left out too. If several pages are
// active, the highest slot wins because later ones overwrite it.
nlohmann::json PagesPart() {
    nlohmann::json part;
    UIManager* ui = UIManager::instance;
    part["page"] = nullptr;
    if (!ui) return part;
    for (size_t slot = 0; slot < ui->gamePagesList.size(); ++slot) {
        const auto& page = ui->gamePagesList[slot];
        if (page && page->ActiveSelf()) part["page"] = slot;
    }
    part["myLevelType"] = NameOf(ui->myLevelType);
    part["levelNumber"] = ui->_levelNumberToLoad;
    return part;
}

nlohmann::json LevelPart() {
    nlohmann::json part;
    LevelGenerator* level = LevelGenerator::Instance.Get();
    // Nothing has been stored in part yet, so a scene without a level reports null here, not an
    // empty object.
    if (!level) return part;
    int walls = 0;
    int cleared = 0;  // transparent bricks already destroyed at the end of construction
    for (const auto& cell : level->cellsList) {
        // The test for a null entry comes first, so a cleared brick counts as no wall and is never
        // dereferenced; the bool adds 0 or 1.
        walls += cell && cell->GetObject().CompareTag("Wall");
        cleared += !cell;
    }
    part["cellsList"] = level->cellsList.size();
    part["colorCellsList"] = level->colorCellsList.size();
    part["walls"] = walls;
    part["emptyCellsList"] = level->emptyCellsList.size();
    // Sums two separate sources: null entries in cellsList and the entries of emptyCellsList. With
    // 3 nulls and 5 listed cells this gives 8.
    part["emptyCells"] = cleared + static_cast<int>(level->emptyCellsList.size());
    part["destroyedCellsCount"] = level->destroyedCellsCount;
    return part;
}

// Takes the page value written by PagesPart and compares it with slot numbers. A null page equals
// no number, so the outcome then falls through to "playing".
nlohmann::json PlayPart(const nlohmann::json& page) {
    nlohmann::json part;
    PlayerController* player = PlayerController::Instance.Get();
    if (!player) return part;
    part["lifes"] = player->lifes;
    part["ballsInPlay"] = player->totalBallsCount;
    part["levelStarsCount"] = player->levelStarsCount;
    part["reviveOffered"] = !player->addLife;  // the one offer of the level has been made
    part["reviveUsed"] = LevelGenerator::Instance && LevelGenerator::Instance->reviveUsed;
    // The page on show says how the level stands: level complete, or out of lives on the retry page.
    // The chest page opens over the level-complete page.
    const bool won = page == SlotNumber(PageSlot::LevelComplete) || page == SlotNumber(PageSlot::Chest);
    part["outcome"] = won ? "won" : page == SlotNumber(PageSlot::LevelFailed) ? "lost" : "playing";
    // The timer and banner keys appear only when their text objects exist, so a reader of the
    // report must allow for their absence.
    if (Timer::instance && Timer::instance->timerText) part["timer"] = Timer::instance->timerText->text;
    if (UIManager::instance && UIManager::instance->levelNumberText)
        part["banner"] = UIManager::instance->levelNumberText->text;
    return part;
}

// Per kind, how many fell and how many were caught in this run (keys: hidden and flown through).
nlohmann::json PickupsPart() {
    nlohmann::json part;
    auto counts = [](const PickupCounts& c) {
        return nlohmann::json{{"dropped", c.dropped}, {"caught", c.caught}};
    };
    // Walks the kinds by number, which relies on the enum values running from 0 to kKinds - 1
    // without gaps. Keys are no power-up kind and have their own tally, added after the loop.
    for (int i = 0; i < PowerUpType::kKinds; ++i) {
        const auto kind = static_cast<PowerUpType::PowerUp>(i);
        part[NameOf(kind)] = counts(PickupTally::Of(kind));
    }
    part["Key"] = counts(PickupTally::keys);
    return part;
}

// Per kind, the items owned and the one selected, out of the catalogue play draws from.
nlohmann::json SkinsPart() {
    using Skin = SkinsSelection::Skin;
    nlohmann::json part;
    const PlayerController* player = PlayerController::Instance.Get();
    const UIManager* ui = UIManager::instance;
    const LevelGenerator* level =
        ui && ui->levelGenerator ? ui->levelGenerator->GetComponent<LevelGenerator>() : nullptr;
    // The catalogue sizes come from the player's sprite lists and the level's brick prefabs. Where
    // the player or level is missing the size is 0, so the owned list is empty although the
    // selected item is still reported.
    const std::pair<const char*, std::pair<Skin, size_t>> kinds[] = {
        {"paddle", {Skin::paddle, player ? player->paddleSprites.size() : 0}},
        {"ball", {Skin::ball, player ? player->ballSprites.size() : 0}},
        {"brick", {Skin::brick, level ? level->cellsPrefab.size() : 0}}};
    for (const auto& [name, kind] : kinds) {
        nlohmann::json owned = nlohmann::json::array();
        for (size_t i = 0; i < kind.second; ++i) {
            // Ownership is asked item by item, and the list holds the indices: with items 0 and 2
            // of three unlocked it reads [0, 2].
            if (SkinsSelection::IsUnlocked(kind.first, static_cast<int>(i))) owned.push_back(i);
        }
        part[name] = {{"owned", owned}, {"selected", SkinsSelection::Selected(kind.first)}};
    }
    part["diamondsSpent"] = SkinsSelection::diamondsSpent;
    return part;
}

nlohmann::json ProgressPart() {
    return {{"stars", GameEnums::StarsCount()},
            {"diamonds", GameEnums::DiamondsCount()},
            {"keys", GameEnums::KeysCount()},
            {"classicEasyLevels", GameEnums::ClassicEasyLevels()},
            {"classicMediumLevels", GameEnums::ClassicMediumLevels()},
            {"classicHardLevels", GameEnums::ClassicHardLevels()},
            {"specialEasyLevels", GameEnums::SpecialEasyLevels()},
            {"specialMediumLevels", GameEnums::SpecialMediumLevels()},
            {"specialHardLevels", GameEnums::SpecialHardLevels()},
            {"SessionCount", engine::Prefs::Active().GetInt("SessionCount")}};
}

// The popups on screen, by name, in the order they opened.
nlohmann::json OpenPopups() {
    // Each popup is paired with its opening order, so the pairs can be collected in any sequence
    // and sorted afterwards.
    std::vector<std::pair<uint64_t, std::string>> open;
    if (RatePageHandler* rate = RatePageHandler::Instance.Get(); rate && rate->IsOpen())
        open.emplace_back(rate->openOrder.Order(), "RatePage");
    if (MenuAdPageHandler* advert = MenuAdPageHandler::Instance.Get(); advert && advert->IsOpen())
        open.emplace_back(advert->openOrder.Order(), "MenuAdPage");
    if (DailyBonusHandler* bonus = DailyBonusHandler::Instance.Get(); bonus && bonus->IsOpen())
        open.emplace_back(bonus->openOrder.Order(), "DailyBonusPopup");
    if (GiftBoxRewardHandler* gift = GiftBoxRewardHandler::Instance.Get(); gift && gift->IsOpen())
        open.emplace_back(gift->openOrder.Order(), "GiftBoxPopup");
    if (ExitPageHandler* exit = ExitPageHandler::Instance.Get()) {
        // The exit prompt has several variants, so it is reported under the name of the variant's
        // object that is open, not under a fixed name as the others are.
        if (const engine::Object* variant = exit->OpenVariant())
            open.emplace_back(exit->openOrder.Order(), variant->Name());
    }
    // Pairs compare by their first member, the opening order; the name only settles a tie.
    std::sort(open.begin(), open.end());
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [order, name] : open) names.push_back(name);
    return names;
}

// The shell's popups: which are on screen, whether the player has answered the rate prompt, the
// reminders scheduled and what was last shared.
nlohmann::json PopupsPart() {
    nlohmann::json part;
    part["open"] = OpenPopups();
    part["IsRated"] = engine::Prefs::Active().GetString("IsRated", "false");
    // What the exit prompt silences and may pause, and puts back when it closes.
    part["masterVolume"] = engine::Audio::MasterVolume();
    part["timeScale"] = engine::Time::TimeScale();
    part["notifications"] = nlohmann::json::array();
    for (const engine::LocalNotification& n : engine::LocalNotificationService::Active().Scheduled()) {
        // The fire time is counted in whole seconds since its clock's epoch, with any fraction cut
        // off. The repeatHours key is added below only for a reminder that repeats.
        nlohmann::json entry = {
            {"title", n.title},
            {"text", n.text},
            {"channel", n.channel},
            {"fireUtcSeconds",
             std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count()}};
        if (n.repeatInterval) entry["repeatHours"] = n.repeatInterval->count();
        part["notifications"].push_back(entry);
    }
    // Null stands for nothing shared, which keeps it apart from a shared text.
    part["lastShared"] =
        ShareApp::lastSharedText.empty() ? nlohmann::json() : nlohmann::json(ShareApp::lastSharedText);
    return part;
}

// The calendar, the gift box and the wheel as the store and this run leave them.
nlohmann::json RewardsPart() {
    return {{"dailySlotsClaimed", DailyBonusHandler::ClaimedSlots()},
            {"dailyBonusWaiting", DailyBonusHandler::IsBonusWaiting()},
            {"giftsClaimed", engine::Prefs::Active().GetInt("Surprise_Gift_ClaimCount")},
            {"spinsUsed", SpinWheel::spinsStarted}};
}

// The player's own levels: how many, and the last one made in this run with its share code.
nlohmann::json LevelMakerPart() {
    // The three keys start with defaults, so they are present even when there is no level store or
    // no level was made in this run.
    nlohmann::json part = {{"count", 0}, {"lastLevel", nullptr}, {"lastCode", nullptr}};
    const LevelEditor& editor = LevelEditorPage::Editor();
    // The editor's state does not depend on the level store, so it is added before the early
    // return for a missing store.
    part["editor"] = {{"level", editor.Number()},
                      {"unsaved", editor.Unsaved()},
                      {"canUndo", editor.CanUndo()},
                      {"canRedo", editor.CanRedo()},
                      {"code", LevelCode::Encode(editor.Canvas())}};
    MyLevels* mine = MyLevels::Active();
    if (!mine) return part;
    part["count"] = mine->Count();
    if (std::optional<int> last = mine->LastMade()) {
        part["lastLevel"] = *last;
        // Loading or encoding may throw. The failure is logged, lastCode stays null beside the
        // level's number, and the rest of the report is still built.
        try {
            part["lastCode"] = LevelCode::Encode(mine->Load(*last));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("report: ") + e.what());
        }
    }
    return part;
}

}  // namespace

nlohmann::json BuildReport(engine::Engine& engine, double wallSeconds) {
    nlohmann::json report;
    report["scene"] = engine.Scenes().ActiveSceneName();
    report["sceneIndex"] = engine.Scenes().ActiveSceneIndex();
    report["frames"] = engine::Time::FrameCount();
    report["gameTime"] = engine::Time::GameTime();
    report["realTime"] = engine::Time::RealTime();
    report["wallSeconds"] = wallSeconds;
    // Merges the page keys into the top level instead of nesting them. This must come before
    // PlayPart is called, because report["page"] would otherwise be null and the outcome would
    // read "playing" even on a won or lost level.
    report.update(PagesPart());
    // The difficulty is a static member, so it is reported even without a UIManager instance.
    report["levelDifficulty"] = NameOf(UIManager::levelDifficulty);
    report["level"] = LevelPart();
    report["play"] = PlayPart(report["page"]);
    report["pickups"] = PickupsPart();
    report["progress"] = ProgressPart();
    report["skins"] = SkinsPart();
    report["popups"] = PopupsPart();
    report["rewards"] = RewardsPart();
    report["levelMaker"] = LevelMakerPart();
    return report;
}
