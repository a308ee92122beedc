/*
 * Enters the ui component types in the engine's registry, so that scene and template files can
 * name them.
 */
#include "ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/Animations.h"
#include "ui/BoosterPrice.h"
#include "ui/LevelButton.h"
#include "ui/PageHeading.h"
#include "ui/PageType.h"
#include "ui/PauseOnFocusLoss.h"
#include "ui/ScrollHint.h"
#include "ui/UIManager.h"

void RegisterUiComponents() {
    using engine::RegisterComponent;
    using namespace _0_Quarrion::Scripts;
    // The string is the type name those files use, so it must stay in step with them. Describe is
    // passed where a type has one to give; PauseOnFocusLoss is registered by name alone.
    RegisterComponent<Animations>("Animations", &Animations::Describe);
    RegisterComponent<BoosterPrice>("BoosterPrice", &BoosterPrice::Describe);
    RegisterComponent<LevelButton>("LevelButton", &LevelButton::Describe);
    RegisterComponent<PageHeading>("PageHeading", &PageHeading::Describe);
    RegisterComponent<PageType>("PageType", &PageType::Describe);
    RegisterComponent<PauseOnFocusLoss>("PauseOnFocusLoss");
    RegisterComponent<ScrollHint>("ScrollHint", &ScrollHint::Describe);
    RegisterComponent<UIManager>("UIManager", &UIManager::Describe);
}
