#pragma once
// ToastHandler: the game's one-line message banner ("Reward Granted"). It lives with the shell so
// it survives scene loads; every message comes through AdManager::ShowToast. One toast at a time:
// a new message replaces the text on screen and starts the grow-in animation from the beginning.
// Messages that come in a run (the reminders due while away, the notices about the saved progress)
// are asked for in turn instead, and each has the screen for `secondsApart` before the next.

#include <deque>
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
    // Real time between two messages asked for in turn.
    float secondsApart = 2.5f;

    void Awake() override;
    void Update() override;
    void ShowToast(std::string str);
    // Shows `str` through AdManager::ShowToast once the messages asked for in turn before it have
    // had their time on screen.
    void ShowToastInTurn(std::string str);

private:
    void Animate(engine::Object& toast);
    void ShowNextInTurnIfDue();

    std::deque<std::string> inTurn_;
    double nextInTurnAt_ = 0;  // real time at which the next message in turn may replace the one shown
};
