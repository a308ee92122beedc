/*
 * Turns page and action values into log names and advert switches for AdManager::RunActions, using
 * two constant tables indexed by the enum's number. The lookups share one bounds-checked row
 * finder, and a null switch means that no advert is decided by that table. The codec at the end
 * reads the advert network by name.
 */
#include "shell/AdManagerTables.h"

#include <array>

#include "platform/render/EnumField.h"

namespace {

using M = AdManager;

// A null switch means the page has no advert of that kind. The name must not be null, because
// NameOf builds a string from it.
struct PageRow {
    const char* name;
    ShellSwitch banner;
    ShellSwitch native;
};

// In PageType order.
constexpr std::array<PageRow, 15> kPages = {{
    {"Menu", &M::BannerAd_Menu, nullptr},
    {"LvlSelection", &M::BannerAd_LvlSelection, nullptr},
    {"Upgrade", &M::BannerAd_Upgrade, nullptr},
    {"InGame", &M::BannerAd_InGame, nullptr},
    {"LCPage", &M::BannerAd_LCPage, &M::native_lcPage},
    {"LFPage", &M::BannerAd_LFPage, &M::native_lfPage},
    {"Pause", &M::BannerAd_Pause, &M::native_pausePage},
    {"Settings", &M::BannerAd_Settings, &M::native_settingsPage},
    {"Store", &M::BannerAd_Store, nullptr},
    {"Loading", nullptr, nullptr},
    {"ModeSelection", &M::banner_Modeselection, &M::native_ModeSelection},
    {"Revive", &M::banner_Revive, &M::native_revive},
    {"Help", &M::BannerAd_Help, &M::native_HelpPage},
    {"exitPage", &M::bannerAd_Exit, &M::native_ExitPage},
    {"chestPage", &M::BannerAd_ChestPage, &M::native_ChestPage},
}};

struct ActionRow {
    const char* name;
    ShellSwitch interstitial;  // only where the switch alone decides
};

// In Actiontype order. Wins and fails also count; the next-level step may bring the rate prompt.
constexpr std::array<ActionRow, 9> kActions = {{
    {"Launch_Ad", nullptr},
    {"Menu_Play", &M::Interstitial_Menu_Play},
    {"LvlSelection_Play", &M::Interstitial_LvlSelection_Play},
    {"Upgrade_Play", &M::Interstitial_Upgrade_Play},
    {"Lvl_Win", nullptr},
    {"Lvl_Fail", nullptr},
    {"Pause_Home", &M::Interstitial_Pause_Home},
    {"LC_Next", nullptr},
    {"Exit_NoButtonClick", &M::Interstitial_Exit_NoButtonClick},
}};

// The enum's number is the row index, so a row out of order would give a page another page's
// switches. Pause is 6 and finds row 6; 15 lies past the last page and gives null.
template <typename Row, size_t N, typename E>
const Row* RowOf(const std::array<Row, N>& rows, E value) {
    const auto index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(N) ? &rows[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// A value outside the table is shown as its number, so 20 logs as "20".
std::string NameOf(AdManager::PageType page) {
    const PageRow* row = RowOf(kPages, page);
    return row ? row->name : std::to_string(static_cast<int>(page));
}

std::string NameOf(AdManager::Actiontype action) {
    const ActionRow* row = RowOf(kActions, action);
    return row ? row->name : std::to_string(static_cast<int>(action));
}

ShellSwitch BannerSwitchOf(AdManager::PageType page) {
    const PageRow* row = RowOf(kPages, page);
    return row ? row->banner : nullptr;
}

ShellSwitch NativeSwitchOf(AdManager::PageType page) {
    const PageRow* row = RowOf(kPages, page);
    return row ? row->native : nullptr;
}

// Null for wins, fails and LC_Next as well, which RunActions handles before it consults this
// table.
ShellSwitch InterstitialSwitchOf(AdManager::Actiontype action) {
    const ActionRow* row = RowOf(kActions, action);
    return row ? row->interstitial : nullptr;
}

void engine::FieldCodec<AdManager::Ad_Type>::Read(const nlohmann::json& value, LoadContext& ctx,
                                                  AdManager::Ad_Type& out) {
    using Type = AdManager::Ad_Type;
    // A new Ad_Type needs an entry here before data can select it by name.
    ReadEnumByName(value, ctx, out,
                   {{"Admob", Type::Admob},
                    {"IronSource", Type::IronSource},
                    {"EngineAds", Type::EngineAds},
                    {"FB", Type::FB}});
}
