/*
 * Runs each folder's registration function once per process, the engine's ahead of the game's own
 * folders.
 */
#include "app/Components.h"

#include "game/GameComponents.h"
#include "maker/MakerComponents.h"
#include "platform/EngineComponents.h"
#include "popups/PopupComponents.h"
#include "rewards/RewardComponents.h"
#include "shell/ShellComponents.h"
#include "ui/UiComponents.h"

void RegisterComponents() {
    // The initialiser of a function-local static runs a single time, so a repeated call registers
    // nothing twice.
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        RegisterUiComponents();
        RegisterMakerComponents();
        RegisterRewardComponents();
        RegisterPopupComponents();
        RegisterShellComponents();
        return true;
    }();
    (void)registered;
}
