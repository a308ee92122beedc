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
    // The menu reports itself more than once as the scene starts; one open is enough, or a popup
    // closed by the player would come straight back.
    if (popup.IsInvoking(kOpen)) return;
    popup.Invoke(kOpen, wait);
}

bool ShellPopups::CancelOpen(const engine::Ref<engine::Component>& popup) {
    engine::Component* live = popup.Get();
    if (live == nullptr || !live->IsInvoking(kOpen)) return false;
    live->CancelInvoke(kOpen);
    return true;
}
