#pragma once
// AdvertPanel: the desktop stand-in for a rewarded video, a full-screen panel over every page
// with a countdown and a skip button. Its look and words are the game's template
// (RewardedVideoService::kAdvertTemplate); the copy lives on a root object that survives scene
// loads, so a reload of the game under it does not cut the video short. RewardedVideoService
// opens and closes it.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace engine {

class Scene;
class Template;
class Text;

class AdvertPanel : public Component {
public:
    static void Describe(ComponentDescriptor<AdvertPanel>& d);

    Ref<Text> countdown;
    // What the countdown says; "{seconds}" stands for the whole seconds left.
    std::string countdownText;

    // Copies `look` into `scene`; `onSkip` runs when the player presses the skip button. Throws
    // LoadError if the template is faulty or has no AdvertPanel at its root.
    static AdvertPanel& Open(Scene& scene, const Template& look, std::function<void()> onSkip);
    // Queues the panel for destruction; the skip button does nothing from now on.
    void Close();

    void ShowSecondsLeft(int seconds);
    const std::string& CountdownText() const;
    // What the skip button calls.
    void Skip();

private:
    std::function<void()> onSkip_;
};

}  // namespace engine
