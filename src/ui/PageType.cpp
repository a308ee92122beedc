/*
 * Tells the shell which page has come up, translating the game's page enumeration into the shell's
 * own, and reads that enumeration from scene data through a table of names.
 */
#include "ui/PageType.h"

#include <stdexcept>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/EnumField.h"

void PageType::Describe(engine::ComponentDescriptor<PageType>& d) {
    d.Field("pageType", &PageType::pageType);
}

void PageType::OnEnable() {
    // With no shell the report is dropped before the page is converted, so a bad value throws only
    // when a shell is there to receive it.
    if (AdManager* shell = AdManager::Instance.Get()) shell->RunActions(ReportedPage(pageType), 1);
}

AdManager::PageType ReportedPage(GamePageType page) {
    using Shell = AdManager::PageType;
    // Pages are paired by name because casting the number would mix up Exit and Help. With no
    // default case, a page added to the enumeration reaches the throw below until it gets a row
    // here.
    switch (page) {
        case GamePageType::Menu:
            return Shell::Menu;
        case GamePageType::LvlSelection:
            return Shell::LvlSelection;
        case GamePageType::Upgrade:
            return Shell::Upgrade;
        case GamePageType::InGame:
            return Shell::InGame;
        case GamePageType::LCPage:
            return Shell::LCPage;
        case GamePageType::LFPage:
            return Shell::LFPage;
        case GamePageType::Pause:
            return Shell::Pause;
        case GamePageType::Settings:
            return Shell::Settings;
        case GamePageType::Store:
            return Shell::Store;
        case GamePageType::Loading:
            return Shell::Loading;
        case GamePageType::ModeSelection:
            return Shell::ModeSelection;
        case GamePageType::Revive:
            return Shell::Revive;
        case GamePageType::Exit:
            return Shell::exitPage;
        case GamePageType::Help:
            return Shell::Help;
        case GamePageType::ChestPage:
            return Shell::chestPage;
    }
    // An enumeration based on int can hold a number that has no enumerator, such as 15, and that
    // ends here instead of being reported as some other page.
    throw std::out_of_range("no game page type " + std::to_string(static_cast<int>(page)));
}

void engine::FieldCodec<GamePageType>::Read(const nlohmann::json& value, LoadContext& ctx,
                                            GamePageType& out) {
    using Page = GamePageType;
    // These strings are keys in scene files, so renaming an enumerator must leave its string
    // unchanged.
    ReadEnumByName(value, ctx, out,
                   {{"Menu", Page::Menu},
                    {"LvlSelection", Page::LvlSelection},
                    {"Upgrade", Page::Upgrade},
                    {"InGame", Page::InGame},
                    {"LCPage", Page::LCPage},
                    {"LFPage", Page::LFPage},
                    {"Pause", Page::Pause},
                    {"Settings", Page::Settings},
                    {"Store", Page::Store},
                    {"Loading", Page::Loading},
                    {"ModeSelection", Page::ModeSelection},
                    {"Revive", Page::Revive},
                    {"Exit", Page::Exit},
                    {"Help", Page::Help},
                    {"ChestPage", Page::ChestPage}});
}
