#include "popups/ShareApp.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/StorePage.h"
#include "shell/AdManager.h"

namespace {

// An empty authored text switches its toast off.
void Toast(const std::string& message) {
    if (AdManager::Instance && !message.empty()) AdManager::Instance->ShowToast(message);
}

}  // namespace

void ShareApp::Describe(engine::ComponentDescriptor<ShareApp>& d) {
    d.Field("invitation", &ShareApp::invitation)
        .Field("sharedToast", &ShareApp::sharedToast)
        .Field("copiedToast", &ShareApp::copiedToast)
        .Field("failedToast", &ShareApp::failedToast);
    d.Method("ShareGame", &ShareApp::ShareGame);
}

void ShareApp::Start() {
    instance = this;
    const engine::AppIdentity& app = engine::AppIdentity::Active();
    subject = app.ProductName();
    // Built once, so a later change to invitation does not reach the shared text.
    body = invitation + engine::StorePage::Active().WebAddress(app.Identifier());
}

void ShareApp::ShareGame() {
    lastSharedText = body;
    // The answer may come after this page is gone (a browser's share sheet waits for the person),
    // so it carries its own copies of the texts and reaches the toast through the shell.
    engine::ShareSheet::Active().Share(
        subject, body,
        [shared = sharedToast, copied = copiedToast, failed = failedToast](engine::ShareResult how) {
            switch (how) {
                case engine::ShareResult::Shared:
                    Toast(shared);
                    break;
                case engine::ShareResult::CopiedToClipboard:
                    Toast(copied);
                    break;
                case engine::ShareResult::Dismissed:
                    break;
                case engine::ShareResult::Failed:
                    Toast(failed);
                    break;
            }
        });
}
