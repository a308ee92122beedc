#pragma once
// MenuAdPageHandler: the full-screen advert for one of our other games, offered once per run at the
// first menu by the shell's start-popup chain. Its close button only grows in after a few seconds;
// tapping the picture opens the promoted game's store page. Closing goes on with the start popups.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/ShellPopups.h"

namespace engine {
class Object;
class Image;
}  // namespace engine

class MenuAdPageHandler : public engine::Component, public StartPopup {
public:
    static void Describe(engine::ComponentDescriptor<MenuAdPageHandler>& d);

    static inline engine::Ref<MenuAdPageHandler> Instance;

    engine::Ref<engine::Object> MainObj;  // the popup
    engine::Ref<engine::Object> CloseBtn;
    engine::Ref<engine::Image> MenuAdImgNew;  // the picture, also the link

    void Awake() override;

    void Open();
    void showMenuAd();
    void EnableCloseBtn();
    void MenuAdClick();
    void Close();

    bool IsOpen() const override;

    PopupOpenOrder openOrder;
};
