/*
 * Ties each concrete shell component to a text name and, where one is passed, to the Describe
 * function that exposes its fields and methods by name. The registration has to run before
 * anything creates these components by name. SamplePage is absent because it is abstract; the
 * pages derived from it are registered instead.
 */
#include "shell/ShellComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "shell/AdManager.h"
#include "shell/ClickAnimationForButtons.h"
#include "shell/DontDestroyOnLoad.h"
#include "shell/FPSHUD.h"
#include "shell/InGameSample.h"
#include "shell/LandscapeHint.h"
#include "shell/LevelCompletePageSample.h"
#include "shell/LevelFailPageSample.h"
#include "shell/LevelSelectionSample.h"
#include "shell/MenuSample.h"
#include "shell/Rotate.h"
#include "shell/ScaleAnimation.h"
#include "shell/SetSound.h"
#include "shell/SetVibration.h"
#include "shell/SoundPool.h"
#include "shell/UIButtonClickAnimation.h"
#include "shell/UIRotation.h"
#include "shell/UpgradeSample.h"

void RegisterShellComponents() {
    using engine::RegisterComponent;
    using namespace _0_Quarrion::Scripts;
    RegisterComponent<AdManager>("AdManager", &AdManager::Describe);
    // No Describe is passed here, so the component offers no named fields or methods; a setting
    // added to it later needs a Describe handed over on this line.
    RegisterComponent<ClickAnimationForButtons>("ClickAnimationForButtons");
    RegisterComponent<DontDestroyOnLoad>("DontDestroyOnLoad");
    RegisterComponent<FPSHUD>("FPSHUD", &FPSHUD::Describe);
    RegisterComponent<InGameSample>("InGameSample", &InGameSample::Describe);
    RegisterComponent<LandscapeHint>("LandscapeHint", &LandscapeHint::Describe);
    RegisterComponent<LevelCompletePageSample>("LevelCompletePageSample", &LevelCompletePageSample::Describe);
    RegisterComponent<LevelFailPageSample>("LevelFailPageSample", &LevelFailPageSample::Describe);
    RegisterComponent<LevelSelectionSample>("LevelSelectionSample", &LevelSelectionSample::Describe);
    RegisterComponent<MenuSample>("MenuSample", &MenuSample::Describe);
    // The public angle is not described, so it cannot be set by name.
    RegisterComponent<Rotate>("Rotate");
    RegisterComponent<ScaleAnimation>("ScaleAnimation", &ScaleAnimation::Describe);
    // The using directive above lets this class be written without its namespace, which the
    // registered name omits too.
    RegisterComponent<SetSound>("SetSound", &SetSound::Describe);
    RegisterComponent<SetVibration>("SetVibration", &SetVibration::Describe);
    RegisterComponent<SoundPool>("SoundPool", &SoundPool::Describe);
    RegisterComponent<UIButtonClickAnimation>("UIButtonClickAnimation");
    RegisterComponent<UIRotation>("UIRotation", &UIRotation::Describe);
    RegisterComponent<UpgradeSample>("UpgradeSample", &UpgradeSample::Describe);
}
