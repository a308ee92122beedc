/*
 * Turns the back key into an exit prompt that mutes the game while it shows. Open records the time
 * scale and volume, then shows one variant picked from the shell's connection, pictures and
 * orientation; Close and NoClick hide it and hand the record back through RestoreGame.
 * IsExitPageOpened ties these together: it protects the record from a second Open and keeps a
 * stray close from restoring anything. An exit advert has the same index in the picture list, the
 * image slots and the link list.
 */
#include "popups/ExitPageHandler.h"

#include "game/state/GameEnums.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/device/AppQuit.h"
#include "platform/device/StorePage.h"
#include "platform/input/BackKeyAnswer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "shell/AdManager.h"

namespace {}  // namespace

void ExitPageHandler::Describe(engine::ComponentDescriptor<ExitPageHandler>& d) {
    d.Field("ExitPage_LandScape", &ExitPageHandler::ExitPage_LandScape)
        .Field("ExitPage_Portrait", &ExitPageHandler::ExitPage_Portrait)
        .Field("ExitPage_NoAd", &ExitPageHandler::ExitPage_NoAd)
        .Field("ExitAdImg_Landscape", &ExitPageHandler::ExitAdImg_Landscape)
        .Field("ExitAdImg_Portrait", &ExitPageHandler::ExitAdImg_Portrait);
    // The advert variants' close control binds Close, which is all a plain ExitAdClick does.
    d.Method("Open", &ExitPageHandler::Open)
        .Method("Close", &ExitPageHandler::Close)
        .Method("YesClick", &ExitPageHandler::YesClick)
        .Method("NoClick", &ExitPageHandler::NoClick)
        .Method("ExitAdClick", &ExitPageHandler::ExitAdClick);
}

void ExitPageHandler::Awake() {
    Instance = this;
    HideVariants();
    IsExitPageOpened = false;
}

void ExitPageHandler::Update() {
    if (!engine::Input::BackKeyDown()) return;
    // A page with a Back of its own (the level editor asks about unsaved work) answers the key
    // itself; the prompt opens over every other page.
    if (IsExitPageOpened) {
        // The open prompt takes the key first, so a page beneath it is not asked while the prompt
        // shows.
        Close();
    } else if (!engine::BackKeyAnswer::AnswerLast()) {
        Open();
    }
}

// One picture that is not null is enough. A missing shell, an empty list and a list of nulls alike
// count as no adverts, which sends Open to the no-advert variant.
bool ExitPageHandler::IsExitAdsAvailable() const {
    if (!AdManager::Instance) return false;
    for (const auto& picture : AdManager::Instance->ExitAdTextureList) {
        if (!picture.IsNull()) return true;
    }
    return false;
}

void ExitPageHandler::Open() {
    // Opened twice, the first opening's record of the game stands.
    if (!IsExitPageOpened) {
        openOrder.Opened();
        // Read before the lines below change them. On a second Open the volume is already 0, and
        // recording that would leave the game silent after closing.
        timeScaleBefore_ = engine::Time::TimeScale();
        volumeBefore_ = engine::Audio::MasterVolume();
    }
    HideVariants();
    engine::Audio::SetMasterVolume(0.0f);
    AdManager* shell = AdManager::Instance.Get();
    engine::Ref<engine::Object> chosen;
    // The null test has to come first, and passing this line guarantees a live shell to both
    // advert branches, which ShowAdverts needs.
    if (!shell || !shell->isWifi_OR_Data_Availble() || !IsExitAdsAvailable()) {
        engine::Time::SetTimeScale(0.0f);
        chosen = ExitPage_NoAd;
    } else if (shell->IsLandScapeGame) {
        ShowAdverts(ExitAdImg_Landscape, false);
        chosen = ExitPage_LandScape;
    } else {
        ShowAdverts(ExitAdImg_Portrait, true);
        chosen = ExitPage_Portrait;
    }
    // A level under the prompt stands still whichever variant shows, so nothing is lost while the
    // player reads it.
    if (shell && shell->ShownPage == AdManager::PageType::InGame) engine::Time::SetTimeScale(0.0f);
    engine::SetShown(chosen, true);
    IsExitPageOpened = true;
}

// Needs a live AdManager::Instance. Switches off the slots first, so no picture from an earlier
// opening stays, then puts picture i in slot i. A null picture leaves its slot dark instead of
// moving later ones up: with pictures {A, null, C}, slots 0 and 2 show, and index 2 still matches
// link 2.
void ExitPageHandler::ShowAdverts(std::vector<engine::Ref<engine::Image>>& slots, bool logEach) {
    for (const auto& slot : slots) {
        if (slot) slot->GetObject().SetActive(false);
    }
    const auto& pictures = AdManager::Instance->ExitAdTextureList;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (logEach) engine::Log::Info("Exit 1111111=" + std::to_string(i));
        if (pictures[i].IsNull()) continue;
        if (logEach) engine::Log::Info("Exit 22222=" + std::to_string(i));
        // With 3 pictures and 2 slots, the third picture is logged and left out while the first
        // two still show.
        if (i >= slots.size() || !slots[i]) {
            engine::Log::Error("exit prompt: no picture slot for exit advert " + std::to_string(i));
            continue;
        }
        slots[i]->sprite = pictures[i];
        slots[i]->GetObject().SetActive(true);
    }
}

void ExitPageHandler::Close() {
    // Taken before the flag is cleared, because it decides whether there is a record to put back.
    const bool wasOpen = IsExitPageOpened;
    HideVariants();
    IsExitPageOpened = false;
    if (wasOpen) RestoreGame();
}

// Only a prompt that was open has anything to put back: a stray close must not wake a paused game.
void ExitPageHandler::RestoreGame() {
    engine::Time::SetTimeScale(timeScaleBefore_);
    // The sound setting is read at closing time: if it is not 1 by then, the volume becomes 0 even
    // when the record holds 1.0.
    const bool soundOn = _0_Quarrion::Scripts::GameEnums::Sound() == 1;
    engine::Audio::SetMasterVolume(soundOn ? volumeBefore_ : 0.0f);
}

void ExitPageHandler::YesClick() {
    engine::AppQuit::Active().Quit();
}

void ExitPageHandler::NoClick() {
    const bool wasOpen = IsExitPageOpened;
    // Cleared before the shell's actions run, so an action that calls Close finds the prompt
    // closed and restores nothing. The restore below then comes last, on the strength of wasOpen.
    IsExitPageOpened = false;
    HideVariants();
    if (AdManager::Instance) AdManager::Instance->RunActions(AdManager::Actiontype::Exit_NoButtonClick, 1);
    if (wasOpen) RestoreGame();
}

void ExitPageHandler::ExitAdClick(int Index) {
    if (!AdManager::Instance) return;
    const auto& links = AdManager::Instance->ExitAdLinkToList;
    // Negative values are caught before the cast to size_t, where -1 would become a huge index.
    if (Index < 0 || Index >= static_cast<int>(links.size())) {
        engine::Log::Error("exit prompt: there is no exit advert " + std::to_string(Index));
        return;
    }
    engine::StorePage::Active().Open(links[static_cast<size_t>(Index)]);
}

// Asks the objects themselves, not IsExitPageOpened, so the result is null when the chosen variant
// is unset even though the flag is true.
engine::Object* ExitPageHandler::OpenVariant() const {
    for (const auto* variant : {&ExitPage_LandScape, &ExitPage_Portrait, &ExitPage_NoAd}) {
        if (*variant && (*variant)->ActiveSelf()) return variant->Get();
    }
    return nullptr;
}

void ExitPageHandler::HideVariants() {
    engine::SetShown(ExitPage_LandScape, false);
    engine::SetShown(ExitPage_Portrait, false);
    engine::SetShown(ExitPage_NoAd, false);
}
