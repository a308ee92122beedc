#pragma once
// PageType: sits on a page object and reports the page to the shell each time the page becomes
// visible, so advert pacing and the start popups know where the player is.

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "shell/AdManager.h"

// Scene files store these numbers (or the names).
enum class GamePageType : int {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LCPage = 4,
    LFPage = 5,
    Pause = 6,
    Settings = 7,
    Store = 8,
    Loading = 9,
    ModeSelection = 10,
    Revive = 11,
    Exit = 12,
    Help = 13,
    ChestPage = 14,
};

class PageType : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<PageType>& d);

    GamePageType pageType = GamePageType::Menu;

    void OnEnable() override;
};

// The shell's page for each game page. The two lists name the same pages, but Exit and Help stand
// the other way round in the shell's; a value outside the list throws std::out_of_range.
AdManager::PageType ReportedPage(GamePageType page);

// Read by number or by name; anything else is refused with the place.
template <>
struct engine::FieldCodec<GamePageType> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, GamePageType& out);
};
