/*
 * Builds a small menu scene in memory and loads it for tests of the menu's UI. MenuSceneJson
 * describes the canvas, its pages, the UIManager and the level object as JSON, with references
 * written as object paths. The fixture first fills a temporary folder with level pictures and
 * registers the level button template, then loads the scene that depends on them. Its destructor
 * resets the static state that would otherwise carry over into the next test.
 */
#include "ui/MenuSceneFixture.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/level/LevelPictures.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "ui/PageSlot.h"

namespace test {
namespace {

using _0_Quarrion::Scripts::PageSlot;

// An argument written as {} arrives as a JSON null, so it is turned into an empty array to keep
// both fields lists.
nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array()) {
    if (components.is_null()) components = nlohmann::json::array();
    if (children.is_null()) children = nlohmann::json::array();
    return {{"name", name}, {"components", components}, {"children", children}};
}

// Paths in the template are relative to the button: "." is the button itself and "Stars/Star0" a
// grandchild. Renaming a child here means changing the matching reference below.
nlohmann::json LevelButtonTemplate() {
    nlohmann::json stars = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) stars.push_back(Node("Star" + std::to_string(i), {{{"type", "Image"}}}));
    nlohmann::json children = {Node("Number", {{{"type", "Text"}}}), Node("Stars", {}, stars)};
    return Node("LevelButton",
                {{{"type", "Image"}},
                 {{"type", "Button"},
                  {"onClick", nlohmann::json::parse(R"([{"target": ".", "method": "OnClick"}])")}},
                 {{"type", "ScaleAnimation"}, {"enabled", false}},
                 {{"type", "LevelButton"},
                  {"starsArray", {"Stars/Star0", "Stars/Star1", "Stars/Star2"}},
                  {"goldStarSprite", "star"},
                  {"levelNumText", "Number"},
                  {"lvlImg", "."},
                  {"lvlUnlocked", "level_open"},
                  {"lvlLocked", "level_locked"},
                  {"playLvl", "level_newest"}}},
                children);
}

}  // namespace

std::string MenuSceneJson(int levels) {
    nlohmann::json pages = nlohmann::json::array();
    nlohmann::json pageRefs = nlohmann::json::array();
    // Creates one page per slot and adds its path in slot order, so the index in gamePagesList
    // equals the slot number.
    for (int slot = 0; slot < _0_Quarrion::Scripts::kPageSlotCount; ++slot) {
        std::string name = "Page" + std::to_string(slot);
        nlohmann::json page = Node(name, {{{"type", "RectTransform"}}});
        // Only the two level list pages get a scroll area, with the inner object that UIManager is
        // given as the list content.
        if (slot == SlotNumber(PageSlot::ClassicLevels) || slot == SlotNumber(PageSlot::SpecialLevels)) {
            page["children"] = {Node("Scroll", {}, {Node("Content")})};
        }
        if (slot == SlotNumber(PageSlot::InGame))
            page["children"] = {Node("LevelLabel", {{{"type", "Text"}}}),
                                Node("StarLabel", {{{"type", "Text"}}})};
        pages.push_back(page);
        pageRefs.push_back("Canvas/" + name);
    }
    // Help and Totals are children of the canvas like the pages, but stay out of pageRefs, so
    // UIManager does not count them as game pages.
    nlohmann::json help = Node("Help", {}, {Node("HelpContent")});
    help["active"] = false;
    pages.push_back(help);
    pages.push_back(Node("Totals", {},
                         {Node("Stars", {{{"type", "Text"}}}), Node("Diamonds", {{{"type", "Text"}}}),
                          Node("Key0", {{{"type", "Image"}}}), Node("Key1", {{{"type", "Image"}}}),
                          Node("Key2", {{{"type", "Image"}}})}));
    // The paths spell out Page1, Page2 and Page4, which must agree with the slot numbers of
    // ClassicLevels, SpecialLevels and InGame used above. The similar keys differ:
    // classicLevelContent is the inner Content object, classicLevelsContent the Scroll around it.
    nlohmann::json ui = {{"type", "UIManager"},
                         {"gamePagesList", pageRefs},
                         {"totalStarsAndDiamondsObj", "Canvas/Totals"},
                         {"totalStarsText", "Canvas/Totals/Stars"},
                         {"totalDiamondsText", "Canvas/Totals/Diamonds"},
                         {"keySprite", {"Canvas/Totals/Key0", "Canvas/Totals/Key1", "Canvas/Totals/Key2"}},
                         {"goldKeySpr", "key"},
                         {"levelNumberText", "Canvas/Page4/LevelLabel"},
                         {"starCountText", "Canvas/Page4/StarLabel"},
                         {"helpPanel", "Canvas/Help"},
                         {"helpContent", "Canvas/Help/HelpContent"},
                         {"levelGenerator", "Level"},
                         {"levelButtonPrefab", "TestLevelButton"},
                         {"totalClassicLevelNumbers", levels},
                         {"totalSpecialLevelNumbers", levels},
                         {"classicLevelContent", "Canvas/Page1/Scroll/Content"},
                         {"specialLevelContent", "Canvas/Page2/Scroll/Content"},
                         {"classicLevelsContent", "Canvas/Page1/Scroll"},
                         {"specialLevelsContent", "Canvas/Page2/Scroll"}};
    // A bare, inactive object is enough to give the levelGenerator reference something to resolve
    // to.
    nlohmann::json level = Node("Level");
    level["active"] = false;
    nlohmann::json scene = {
        {"objects", {Node("Canvas", {{{"type", "Canvas"}}}, pages), Node("Manager", {ui}), level}}};
    return scene.dump();
}

// The same count sets the number of pictures and the level totals in the scene, which keeps the
// two in step.
MenuSceneFixture::MenuSceneFixture(int levels) {
    // The lists hold one button per picture: give each set `levels` copies of a shipped picture.
    pictures_ = std::filesystem::temp_directory_path() / ("pb-menu-pictures-" + std::to_string(::getpid()));
    const std::filesystem::path shipped = std::filesystem::path(PB_SOURCE_ASSETS) / "levels/classic/01.png";
    for (const char* set : {"classic", "special"}) {
        std::filesystem::create_directories(pictures_ / set);
        // With 3 levels this writes 101.png to 103.png in each set. The folder name depends only
        // on the process id, so overwriting lets a fixture reuse a folder that is still there.
        for (int n = 1; n <= levels; ++n) {
            std::filesystem::copy_file(shipped, PictureFile(set, n),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // Pictures, template and difficulty are all set before LoadScene, so they are in place for
    // whatever the scene's components read as they start.
    _0_Quarrion::Scripts::LevelPictures::Install(_0_Quarrion::Scripts::LevelPictures::FromFolder(pictures_));
    // The name must match levelButtonPrefab in the scene JSON.
    engine::TemplateLibrary::Instance().Add("TestLevelButton", LevelButtonTemplate());
    _0_Quarrion::Scripts::UIManager::levelDifficulty = _0_Quarrion::Scripts::LevelDifficulty::Easy;
    engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(MenuSceneJson(levels)),
                                   "menu.json");
}

MenuSceneFixture::~MenuSceneFixture() {
    // Uninstalls the pictures before their folder is deleted, so the installed set does not refer
    // to missing files.
    _0_Quarrion::Scripts::LevelPictures::Reset();
    std::filesystem::remove_all(pictures_);
    // These statics belong to the class and not to the scene, so destroying the scene would leave
    // a test's values behind.
    _0_Quarrion::Scripts::UIManager::FromClassicLevelComplete = false;
    _0_Quarrion::Scripts::UIManager::FromSpecialLevelComplete = false;
    _0_Quarrion::Scripts::UIManager::totalLevelNumber = 0;
    // The time scale is global too; a test that paused the game would otherwise freeze the next
    // one.
    engine::Time::SetTimeScale(1.0f);
}

// Adding 100 gives each name three digits up to level 899, so name order is level order: levels 2
// and 10 become 102 and 110, whereas a plain "10" would sort before "2".
std::filesystem::path MenuSceneFixture::PictureFile(const std::string& set, int level) const {
    return pictures_ / set / (std::to_string(100 + level) + ".png");
}

}  // namespace test
