/*
 * Shows a full-screen advert with a close button that grows in late, and hands control back to the
 * shell when it closes. Open shows the popup and marks the advert as shown; showMenuAd shrinks the
 * button and sets off EnableCloseBtn by timer. MenuAdClick ends in Close as well, so both ways out
 * continue the shell's start popups.
 */
#include "popups/MenuAdPageHandler.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/device/StorePage.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/AdManager.h"
#include "shell/ShellPopups.h"

namespace {

// The close button stays out of reach for the first seconds, so the advert is seen at all.
constexpr engine::GameDuration kCloseAfter = engine::GameSeconds(0.1);
// Added to kCloseAfter, the growth starts about 0.1 + 2.5 = 2.6 seconds after opening and ends at
// about 3.0.
constexpr float kCloseGrowDelay = 2.5f;
constexpr float kCloseGrowSeconds = 0.4f;

}  // namespace

void MenuAdPageHandler::Describe(engine::ComponentDescriptor<MenuAdPageHandler>& d) {
    d.Field("MainObj", &MenuAdPageHandler::MainObj)
        .Field("CloseBtn", &MenuAdPageHandler::CloseBtn)
        .Field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew);
    d.Method("Open", &MenuAdPageHandler::Open)
        .Method("EnableCloseBtn", &MenuAdPageHandler::EnableCloseBtn)
        .Method("MenuAdClick", &MenuAdPageHandler::MenuAdClick)
        .Method("Close", &MenuAdPageHandler::Close);
}

void MenuAdPageHandler::Awake() {
    Instance = this;
    ShellPopups::menuAdvert = this;
    if (MainObj) MainObj->SetActive(false);
}

void MenuAdPageHandler::Open() {
    showMenuAd();
    if (AdManager::Instance) AdManager::Instance->IsMenuAdShown = true;
}

void MenuAdPageHandler::showMenuAd() {
    engine::Log::Info("----- show Menu ad");
    if (MainObj) MainObj->SetActive(true);
    openOrder.Opened();
    if (AdManager* shell = AdManager::Instance.Get()) {
        if (MenuAdImgNew) MenuAdImgNew->sprite = shell->MenuAdTexture;
        engine::Prefs::Active().SetInt("CurrentMenuAdIndex", shell->CurrentMenuAdIndex);
    }
    if (CloseBtn) {
        // A growth still running from an earlier opening would overwrite the zero scale set next,
        // so it is stopped first.
        engine::Tween::Kill(*CloseBtn);
        CloseBtn->GetTransform().SetLocalScale({0, 0, 1});
    }
    // The method is named by a string, so renaming it means changing this text too.
    Invoke("EnableCloseBtn", kCloseAfter);
}

void MenuAdPageHandler::EnableCloseBtn() {
    if (!CloseBtn) return;
    // The tween is given only a starting scale, so the full size it grows to has to be set
    // beforehand.
    CloseBtn->GetTransform().SetLocalScale({1, 1, 1});
    engine::Tween::ScaleFrom(CloseBtn->GetTransform(), {0, 0, 1}, kCloseGrowSeconds)
        .SetDelay(kCloseGrowDelay)
        .SetEase(engine::Ease::Spring);
}

void MenuAdPageHandler::MenuAdClick() {
    const std::string link = AdManager::Instance ? AdManager::Instance->MenuAdLinkTo : std::string();
    engine::Log::Info("MenuAdLink=" + link);
    engine::StorePage::Active().Open(link);
    Close();
}

void MenuAdPageHandler::Close() {
    // Hidden before the shell is called, so IsOpen already answers false when the shell looks for
    // the next start popup.
    if (MainObj) MainObj->SetActive(false);
    if (AdManager* shell = AdManager::Instance.Get()) {
        shell->IsForceHideBannerAd = false;
        shell->CheckNDisplayStartPopUps();
    }
}

bool MenuAdPageHandler::IsOpen() const {
    return MainObj && MainObj->ActiveSelf();
}
