/*
 * Makes the popup components known to the engine's component registry, pairing each class with a
 * name and the Describe function that lists its fields and methods.
 */
#include "popups/PopupComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "popups/ExitPageHandler.h"
#include "popups/LocalNotifications.h"
#include "popups/MenuAdPageHandler.h"
#include "popups/RatePageHandler.h"
#include "popups/ShareApp.h"
#include "popups/StorageNoticeToasts.h"
#include "popups/ToastHandler.h"

// The registered names are strings independent of the class names, so renaming a class does not
// change the name it is registered under.
void RegisterPopupComponents() {
    using engine::RegisterComponent;
    RegisterComponent<ExitPageHandler>("ExitPageHandler", &ExitPageHandler::Describe);
    RegisterComponent<LocalNotifications>("LocalNotifications", &LocalNotifications::Describe);
    RegisterComponent<MenuAdPageHandler>("MenuAdPageHandler", &MenuAdPageHandler::Describe);
    RegisterComponent<RatePageHandler>("RatePageHandler", &RatePageHandler::Describe);
    RegisterComponent<ShareApp>("ShareApp", &ShareApp::Describe);
    RegisterComponent<StorageNoticeToasts>("StorageNoticeToasts", &StorageNoticeToasts::Describe);
    RegisterComponent<ToastHandler>("ToastHandler", &ToastHandler::Describe);
}
