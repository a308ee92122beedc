/*
 * Prepares the share text once in Start and hands it to the device's share sheet on each
 * ShareGame, with a toast where the result needs explaining.
 */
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
    // Recorded before the outcome is known, so a failed share is kept here too.
    lastSharedText = body;
    switch (engine::ShareSheet::Active().Share(subject, body)) {
        case engine::ShareResult::SheetOpened:
            // No toast here, since the opened sheet is answer enough.
            break;
        case engine::ShareResult::CopiedToClipboard:
            Toast(copiedToast);
            break;
        case engine::ShareResult::Failed:
            Toast(failedToast);
            break;
    }
}
