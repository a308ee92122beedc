#pragma once
// AdvertPanel: the desktop stand-in for a rewarded video, a full-screen panel over every page
// with a countdown and a skip button. It is built in code on a root object that survives scene
// loads, so a reload of the game under it does not cut the video short. RewardedVideoService
// opens and closes it.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class Scene;
class Text;

class AdvertPanel : public Component {
public:
    // Drawn above every canvas of the game.
    static constexpr int kSortingOrder = 10000;

    // Builds the panel in `scene`; `onSkip` runs when the player presses the skip button.
    static AdvertPanel& Open(Scene& scene, std::function<void()> onSkip);
    // Queues the panel for destruction; the skip button does nothing from now on.
    void Close();

    void ShowSecondsLeft(int seconds);
    const std::string& CountdownText() const;
    // Presses the skip button, as the player would.
    void PressSkip();

private:
    void Build(std::function<void()> onSkip);

    Ref<Text> countdown_;
    Ref<Button> skip_;
};

}  // namespace engine
