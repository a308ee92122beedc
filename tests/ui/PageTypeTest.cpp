/*
 * Checks that each game page type is reported to the shell as its own page, and that page types
 * and page slots stored in scene data load as the right value or are refused. The mapping tests
 * call ReportedPage directly. The data tests build small scenes in memory, load them under the
 * name "pages.json" and look at the loaded objects or at the text of the load error. The report
 * tests start the shell first, then activate a page and read the log. Each stored value gets a
 * fresh engine, so no scene sees objects from the one before.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Button.h"
#include "shell/AdManagerTables.h"
#include "shell/ShellTest.h"
#include "ui/PageSlot.h"
#include "ui/PageType.h"
#include "ui/UIManager.h"

namespace {

using _0_Quarrion::Scripts::kPageSlotCount;
using _0_Quarrion::Scripts::PageSlot;
using _0_Quarrion::Scripts::SlotNumber;
using _0_Quarrion::Scripts::UIManager;
using ShellPage = AdManager::PageType;

// Valid values run from 0 to 14, so 15 and -1 are the nearest invalid ones. A new page type also
// needs an entry in the two name lists below and a new value for the literal 15 among the refused
// ones.
constexpr int kGamePageTypes = 15;

// A scene of one page object carrying `component`, loaded as "pages.json".
void LoadPage(engine::Engine& engine, const nlohmann::json& component) {
    // The page starts inactive, so loading alone reports nothing, and a test can still change the
    // component before it activates the page.
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Canvas"},
           {"children", {{{"name", "Page"}, {"active", false}, {"components", {component}}}}}}}}};
    engine::SceneLoader::LoadScene(engine.GetScene(), scene, "pages.json");
}

// The load error's text, or "" when the scene loaded.
std::string LoadFailure(engine::Engine& engine, const nlohmann::json& component) {
    // Only LoadError becomes text. Any other exception passes through and fails the test that
    // called this.
    try {
        LoadPage(engine, component);
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

// Checks the mapping in both directions: the first loop shows that no two game pages share a shell
// page, the second that no shell page is left out. Names are compared because the two enums do not
// number all pages alike, so a plain cast between them would mix some up.
TEST(PageTypeMapping, EveryGamePageReportsItsOwnShellPageOfTheSameName) {
    // The shell spells three pages its own way; Exit and Help also sit the other way round there.
    const std::map<GamePageType, std::string> shellName = {{GamePageType::Menu, "Menu"},
                                                           {GamePageType::LvlSelection, "LvlSelection"},
                                                           {GamePageType::Upgrade, "Upgrade"},
                                                           {GamePageType::InGame, "InGame"},
                                                           {GamePageType::LCPage, "LCPage"},
                                                           {GamePageType::LFPage, "LFPage"},
                                                           {GamePageType::Pause, "Pause"},
                                                           {GamePageType::Settings, "Settings"},
                                                           {GamePageType::Store, "Store"},
                                                           {GamePageType::Loading, "Loading"},
                                                           {GamePageType::ModeSelection, "ModeSelection"},
                                                           {GamePageType::Revive, "Revive"},
                                                           {GamePageType::Exit, "exitPage"},
                                                           {GamePageType::Help, "Help"},
                                                           {GamePageType::ChestPage, "chestPage"}};
    // Catches a page missing from the table before the loop looks it up with at(), which would
    // throw.
    ASSERT_EQ(shellName.size(), static_cast<size_t>(kGamePageTypes));

    std::map<ShellPage, GamePageType> back;
    for (int value = 0; value < kGamePageTypes; ++value) {
        const auto page = static_cast<GamePageType>(value);
        const ShellPage reported = ReportedPage(page);
        EXPECT_EQ(NameOf(reported), shellName.at(page)) << "game page " << value;
        // emplace does not overwrite, so it returns false when an earlier game page already
        // reported this shell page.
        EXPECT_TRUE(back.emplace(reported, page).second) << "two game pages report " << NameOf(reported);
    }
    // Every shell page is reached, and reading back gives the game page it came from.
    for (int value = 0; value < kGamePageTypes; ++value) {
        // Runs over the shell's own numbers, which are expected to fill the same range 0 to 14.
        const auto shell = static_cast<ShellPage>(value);
        // Must be an ASSERT, since at() on the next line throws when the entry is missing.
        ASSERT_TRUE(back.count(shell)) << "no game page reports " << NameOf(shell);
        EXPECT_EQ(ReportedPage(back.at(shell)), shell);
    }
}

TEST(PageTypeMapping, AValueOutsideTheListIsAnErrorNotAGuess) {
    EXPECT_THROW(ReportedPage(static_cast<GamePageType>(kGamePageTypes)), std::out_of_range);
    EXPECT_THROW(ReportedPage(static_cast<GamePageType>(-1)), std::out_of_range);
}

TEST(PageTypeData, EveryStoredNumberAndNameLoadsAsThatPageType) {
    // The position in this array is the stored number, so the order must follow GamePageType.
    // These are the game's spellings, "Exit" and "ChestPage", not the shell's.
    const char* names[] = {"Menu",          "LvlSelection", "Upgrade",  "InGame", "LCPage",
                           "LFPage",        "Pause",        "Settings", "Store",  "Loading",
                           "ModeSelection", "Revive",       "Exit",     "Help",   "ChestPage"};
    for (int value = 0; value < kGamePageTypes; ++value) {
        // Scene data may hold either form: 12 and "Exit" must both load as value 12.
        for (const nlohmann::json& stored : {nlohmann::json(value), nlohmann::json(names[value])}) {
            SCOPED_TRACE(stored.dump());
            engine::Engine engine;
            LoadPage(engine, {{"type", "PageType"}, {"pageType", stored}});
            auto* page = engine.GetScene().FindByPath("Canvas/Page")->GetComponent<PageType>();
            // Stops here when the component is missing, before the next line reads through the
            // pointer.
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(static_cast<int>(page->pageType), value);
        }
    }
}

// Covers the first number past each end and a name only the shell uses: "exitPage" is refused
// because scene data must say "Exit".
TEST(PageTypeData, APageTypeOutsideTheListIsRefusedNamingTheFileAndObject) {
    for (const nlohmann::json& stored :
         {nlohmann::json(15), nlohmann::json(-1), nlohmann::json("exitPage")}) {
        SCOPED_TRACE(stored.dump());
        engine::Engine engine;
        const std::string failure = LoadFailure(engine, {{"type", "PageType"}, {"pageType", stored}});
        EXPECT_NE(failure.find("pages.json: Canvas/Page: PageType.pageType: expected one of \"Menu\""),
                  std::string::npos)
            << failure;
        // dump() writes the value as JSON, so a name is expected in quotes, as in got "exitPage",
        // and a number without them.
        EXPECT_NE(failure.find("got " + stored.dump()), std::string::npos) << failure;
    }
}

// Adds nothing to the shell fixture, which provides `engine` and `log`; it only gives these tests
// a suite name of their own.
class PageTypeReport : public shell_tests::ShellTest {};

TEST_F(PageTypeReport, AShownPageReportsItsShellPage) {
    StartedShell();
    LoadPage(engine, {{"type", "PageType"}, {"pageType", static_cast<int>(GamePageType::Exit)}});
    // Activating the page is what sends the report, so the shell has to be started before this.
    engine.GetScene().FindByPath("Canvas/Page")->SetActive(true);
    // The text has the shell's spelling, "exitPage", which shows that the mapped page was reported
    // and not the game's own. The report goes out at error level although nothing failed.
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error,
                                    "------- RunActions pageType=exitPage Currentlevelnumber1"));
}

// The loader would refuse 15, so a valid page is loaded first and its type overwritten while it is
// still inactive. The bad value then first shows when the page is activated.
TEST_F(PageTypeReport, APageTypeSetOutsideTheListInCodeIsLoggedWithItsObject) {
    StartedShell();
    LoadPage(engine, {{"type", "PageType"}, {"pageType", 0}});
    engine::Object& object = *engine.GetScene().FindByPath("Canvas/Page");
    object.GetComponent<PageType>()->pageType = static_cast<GamePageType>(kGamePageTypes);
    object.SetActive(true);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error,
                                    "Canvas/Page: PageType.OnEnable failed: no game page type 15"));
    // The failure must replace the report: the shell may not also be told about a page 15.
    EXPECT_FALSE(log.Sink().Contains(engine::LogLevel::Error, "RunActions pageType=15"));
}

// Page slots as scene files store them: the argument of a button's "EnablePage" binding. Loads a
// manager with the full page list and a button on page 0 bound to EnablePage(`argument`); gives
// the load error's text, or "" when the scene loaded.
std::string LoadSlotButton(engine::Engine& engine, const nlohmann::json& argument) {
    nlohmann::json pages = nlohmann::json::array();
    nlohmann::json pageList = nlohmann::json::array();
    // Objects and list are filled side by side, so entry 3 of the manager's list is the object
    // "Page3" and a slot number can be checked against a page.
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        pages.push_back({{"name", "Page" + std::to_string(slot)}});
        pageList.push_back("Canvas/Page" + std::to_string(slot));
    }
    const nlohmann::json binding = {{"target", "Manager"}, {"method", "EnablePage"}, {"argument", argument}};
    // The button sits on page 0, so its path in the scene, and in load errors, is Canvas/Page0/Go.
    pages[0]["children"] = {{{"name", "Go"}, {"components", {{{"type", "Button"}, {"onClick", {binding}}}}}}};
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Canvas"}, {"children", pages}},
          {{"name", "Manager"}, {"components", {{{"type", "UIManager"}, {"gamePagesList", pageList}}}}}}}};
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), scene, "pages.json");
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

// Gives the one active slot, -1 when none is active and -2 when several are. With pages 3 and 5
// active it goes from 3 to -2 and stays there. It reads the manager through UIManager::instance,
// so a scene with a manager must be loaded first.
int VisibleSlot() {
    int visible = -1;
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        if (UIManager::instance->PageObject(static_cast<PageSlot>(slot))->ActiveSelf()) {
            visible = visible == -1 ? slot : -2;
        }
    }
    return visible;
}

TEST(PageSlotData, EveryStoredSlotNumberOpensThatSlot) {
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        engine::Engine engine;
        // Compares with "" instead of only testing for success, so a failure prints the loader's
        // message.
        ASSERT_EQ(LoadSlotButton(engine, slot), "");
        engine.GetScene().FindByPath("Canvas/Page0/Go")->GetComponent<engine::Button>()->Click();
        // Also proves that the other pages were closed, since a second active page would give -2.
        // For slot 0 the page holding the button must itself stay open.
        EXPECT_EQ(VisibleSlot(), slot);
        EXPECT_EQ(SlotNumber(static_cast<PageSlot>(slot)), slot);
    }
}

// Unlike page types, slots are stored only as numbers, so even the name "Menu" is refused.
// kPageSlotCount itself is the first number past the end.
TEST(PageSlotData, ASlotOutsideTheListIsRefusedNamingTheFileAndObject) {
    for (const nlohmann::json& stored :
         {nlohmann::json(kPageSlotCount), nlohmann::json(-1), nlohmann::json("Menu")}) {
        SCOPED_TRACE(stored.dump());
        engine::Engine engine;
        const std::string failure = LoadSlotButton(engine, stored);
        EXPECT_NE(failure.find("pages.json: Canvas/Page0/Go: Button.onClick: expected an integer from 0 to " +
                               std::to_string(kPageSlotCount - 1) + ", got " + stored.dump()),
                  std::string::npos)
            << failure;
    }
}

}  // namespace
