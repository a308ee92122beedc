/*
 * Shows a panel copied from a template, with a countdown and a skip callback. Open makes the copy,
 * checks it and stores the callback; ShowSecondsLeft then refreshes the text until Close.
 */
#include "platform/ui/AdvertPanel.h"

#include <utility>

#include "platform/core/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

constexpr std::string_view kSecondsMark = "{seconds}";

}  // namespace

void AdvertPanel::Describe(ComponentDescriptor<AdvertPanel>& d) {
    d.Field("countdown", &AdvertPanel::countdown)
        .Field("countdownText", &AdvertPanel::countdownText)
        .Method("Skip", &AdvertPanel::Skip);
}

AdvertPanel& AdvertPanel::Open(Scene& scene, const Template& look, std::function<void()> onSkip) {
    Object& root = look.Instantiate(scene);
    AdvertPanel* panel = root.GetComponent<AdvertPanel>();
    if (!panel) {
        // A rejected template must not leave its copy behind in the scene.
        scene.Destroy(root);
        throw LoadError(look.File() + ": the advert template has no AdvertPanel at its root");
    }
    root.SetSurvivesLoads(true);
    panel->onSkip_ = std::move(onSkip);
    return *panel;
}

void AdvertPanel::Close() {
    // Destruction is only queued, so a press arriving before it must find no callback.
    onSkip_ = nullptr;
    GetScene().Destroy(GetObject());
}

void AdvertPanel::ShowSecondsLeft(int seconds) {
    if (!countdown) return;
    // Works on a copy to keep the mark for the next call: "Skip in {seconds}" with 5 shows "Skip
    // in 5". Only the first mark is replaced; text without one is shown unchanged.
    std::string shown = countdownText;
    if (size_t at = shown.find(kSecondsMark); at != std::string::npos) {
        shown.replace(at, kSecondsMark.size(), std::to_string(seconds));
    }
    countdown->text = std::move(shown);
}

const std::string& AdvertPanel::CountdownText() const {
    static const std::string none;
    return countdown ? countdown->text : none;
}

void AdvertPanel::Skip() {
    if (onSkip_) onSkip_();
}

}  // namespace engine
