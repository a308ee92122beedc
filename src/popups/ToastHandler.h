#pragma once
// ToastHandler: the game's one-line message banner ("Reward Granted"). It lives with the shell so
// it survives scene loads; every message comes through AdManager::ShowToast. One toast at a time:
// a new message replaces the text on screen and starts the grow-in animation from the beginning.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class ToastHandler : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ToastHandler>& d);

    static inline engine::Ref<ToastHandler> Instance;

    engine::Ref<engine::Object> mainObj;  // the toast panel, hidden between toasts
    engine::Ref<engine::Text> ToastText;  // its message

    // The toast's own animation, in seconds of real time so a paused game still shows it.
    float growSeconds = 0.25f;
    float staySeconds = 2.0f;
    float shrinkSeconds = 0.2f;

    void Awake() override;
    void ShowToast(std::string str);

private:
    void Animate(engine::Object& toast);
};
