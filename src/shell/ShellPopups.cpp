/*
 * Every open goes by the one method name in kOpen: CanOpen checks that it resolves, OpenNow calls
 * it at once, and OpenAfter queues it, where CancelOpen and StartPopupUnderWay look for it again.
 * OpenNow and OpenAfter check nothing themselves, so CanOpen has to come first.
 */
#include "shell/ShellPopups.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace {
const std::string kOpen = "Open";
}

bool ShellPopups::CanOpen(const engine::Ref<engine::Component>& popup, const std::string& what) {
    engine::Component* live = popup.Get();
    if (live == nullptr) {
        engine::Log::Error("shell: no " + what + " is registered to open");
        return false;
    }
    if (live->Type() == nullptr || !live->Type()->HasMethod(kOpen)) {
        engine::Log::Error("shell: the " + what + " has no registered Open method");
        return false;
    }
    return true;
}

void ShellPopups::OpenNow(engine::Component& popup) {
    popup.Type()->BindMethod(kOpen, nullptr, nullptr)(popup);
}

void ShellPopups::OpenAfter(engine::Component& popup, engine::GameDuration wait) {
    popup.Invoke(kOpen, wait);
}

bool ShellPopups::CancelOpen(const engine::Ref<engine::Component>& popup) {
    engine::Component* live = popup.Get();
    if (live == nullptr || !live->IsInvoking(kOpen)) return false;
    live->CancelInvoke(kOpen);
    return true;
}

bool ShellPopups::StartPopupUnderWay() {
    // The rate prompt is left out. A popup that isn't a StartPopup can't say whether it is open,
    // so it counts just while its open is queued.
    for (const engine::Ref<engine::Component>* slot : {&menuAdvert, &dailyBonus, &giftBox}) {
        engine::Component* live = slot->Get();
        if (live == nullptr) continue;
        if (live->IsInvoking(kOpen)) return true;
        if (const auto* popup = dynamic_cast<const StartPopup*>(live); popup && popup->IsOpen()) return true;
    }
    return false;
}
