#pragma once
// ExitPageHandler: the exit prompt on the back key. It asks whether to leave the game and, where
// the shell holds pictures of other apps, shows them as links to their store pages. It lives with
// the shell, so the back key works in every scene and on every page but those that answer it
// themselves (engine::BackKeyAnswer: the level maker's pages); while it is open the game is
// silent; the no-advert variant stops game time, and so does every variant over a level being
// played. Closing it puts back exactly what was
// there before: a game paused under the prompt stays paused.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/ShellPopups.h"

namespace engine {
class Object;
class Image;
}  // namespace engine

class ExitPageHandler : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ExitPageHandler>& d);

    static inline engine::Ref<ExitPageHandler> Instance;

    engine::Ref<engine::Object> ExitPage_LandScape;               // adverts, for a screen wider than high
    engine::Ref<engine::Object> ExitPage_Portrait;                // adverts, for a screen higher than wide
    engine::Ref<engine::Object> ExitPage_NoAd;                    // offline, or nothing to promote
    std::vector<engine::Ref<engine::Image>> ExitAdImg_Landscape;  // slot i shows exit advert i
    std::vector<engine::Ref<engine::Image>> ExitAdImg_Portrait;
    bool IsExitPageOpened = false;

    void Awake() override;
    // The back key toggles the prompt.
    void Update() override;

    bool IsExitAdsAvailable() const;
    void Open();
    void Close();
    void YesClick();
    void NoClick();
    // Advert slot `Index`: opens that app's store page; the prompt stays open.
    void ExitAdClick(int Index);

    // The variant on screen, or null.
    engine::Object* OpenVariant() const;

    PopupOpenOrder openOrder;

private:
    void HideVariants();
    // Fills `slots` with the exit adverts' pictures; with `logEach`, one line per advert looked at.
    void ShowAdverts(std::vector<engine::Ref<engine::Image>>& slots, bool logEach);
    void RestoreGame();

    // What the prompt found when it opened, put back when it closes.
    float timeScaleBefore_ = 1.0f;
    float volumeBefore_ = 1.0f;
};
