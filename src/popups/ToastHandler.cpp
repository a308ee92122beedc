/*
 * Shows a short message on a panel that grows in, stays and shrinks away. ShowToast starts the
 * show at once, while ShowToastInTurn puts the text in inTurn_, which Update drains one message at
 * a time as nextInTurnAt_ comes due. A direct ShowToast doesn't move that time, so it can replace
 * a message shown in turn.
 */
#include "popups/ToastHandler.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"

void ToastHandler::Describe(engine::ComponentDescriptor<ToastHandler>& d) {
    d.Field("mainObj", &ToastHandler::mainObj)
        .Field("ToastText", &ToastHandler::ToastText)
        .Field("growSeconds", &ToastHandler::growSeconds)
        .Field("staySeconds", &ToastHandler::staySeconds)
        .Field("shrinkSeconds", &ToastHandler::shrinkSeconds)
        .Field("secondsApart", &ToastHandler::secondsApart);
    d.Method("ShowToast", &ToastHandler::ShowToast);
}

void ToastHandler::Awake() {
    Instance = this;
    if (!mainObj) return;
    mainObj->GetTransform().SetLocalScale({0, 0, 1});
    mainObj->SetActive(false);
}

void ToastHandler::Update() {
    ShowNextInTurnIfDue();
}

void ToastHandler::ShowToastInTurn(std::string str) {
    inTurn_.push_back(std::move(str));
    ShowNextInTurnIfDue();
}

void ToastHandler::ShowNextInTurnIfDue() {
    const double now = engine::Time::RealTime();
    if (inTurn_.empty() || now < nextInTurnAt_) return;
    std::string next = std::move(inTurn_.front());
    inTurn_.pop_front();
    // With the default times a toast lasts 0.25 + 2.0 + 0.2 = 2.45 s, so it is gone just before
    // the next is due at 2.5 s.
    nextInTurnAt_ = now + secondsApart;
    if (AdManager::Instance) {
        AdManager::Instance->ShowToast(std::move(next));
    } else {
        ShowToast(std::move(next));
    }
}

void ToastHandler::ShowToast(std::string str) {
    if (ToastText) ToastText->text = std::move(str);
    if (!mainObj) return;
    // Off and on again, so whatever runs on the panel's enable starts afresh even mid-toast.
    mainObj->SetActive(false);
    mainObj->SetActive(true);
    Animate(*mainObj);
}

void ToastHandler::Animate(engine::Object& toast) {
    engine::Transform& transform = toast.GetTransform();
    // Otherwise the delayed shrink of an earlier toast would still run and hide the new message
    // early.
    engine::Tween::Kill(toast);
    transform.SetLocalScale({0, 0, 1});
    engine::Tween::ScaleTo(transform, {1, 1, 1}, growSeconds).SetEase(engine::Ease::OutBack).SetRealTime();
    engine::Ref<engine::Object> panel(&toast);
    engine::Tween::ScaleTo(transform, {0, 0, 1}, shrinkSeconds)
        .SetDelay(growSeconds + staySeconds)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([panel] {
            // The panel may be gone by the time the shrink ends.
            if (panel) panel->SetActive(false);
        });
}
