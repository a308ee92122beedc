// The game scene as shipped: assets/scenes/InGame.json loaded from the repository, drawn headless at
// 540x960 and tapped through with injected touches, as a player's finger would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/level/Cell.h"
#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "maker/EditorCanvas.h"
#include "maker/LevelEditor.h"
#include "maker/LevelEditorPage.h"
#include "platform/audio/Audio.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "rewards/SkinsSelection.h"
#include "shell/AdManager.h"
#include "ui/BoosterPrice.h"
#include "ui/PageType.h"
#include "ui/UIManager.h"
#include "ui/VisiblePageSlot.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::PageSlot;
using _0_Quarrion::Scripts::UIManager;
using engine::Object;

// Every row of the page manager's dispatcher table.
const std::vector<std::string> kDispatcherButtons = {
    "PauseBtn",       "Pause_ResumeBtn",   "Pause_HomeBtn",    "Pause_RetryBtn",   "LC_NextBtn",
    "LC_HomeBtn",     "AddLife_NoBtn",     "ClassicLevelsBtn", "SpecialLevelsBtn", "Mode_EasyBtn",
    "Mode_MediumBtn", "Mode_HardBtn",      "Mode_BackBtn",     "LS_BackBtn",       "SkinsBtn",
    "SettingsBtn",    "SpinWheel",         "DailyBonus",       "Help_BackBtn",     "Share",
    "RateBtn",        "UnlockAllLevelsBtn"};

// Visits the object first and then its children, depth first. It does not look at the active
// state, so switched-off pages are walked too. The visitor should leave the tree's shape alone,
// because the loop is running over the children.
void Walk(Object& object, const std::function<void(Object&)>& visit) {
    visit(object);
    for (engine::Transform* child : object.GetTransform().Children()) Walk(child->GetObject(), visit);
}

// The methods that take a button's name and act by it, with the test of whether a name has a row.
const std::map<std::string, bool (*)(const std::string&)> kDispatchers = {
    {"OnButtonClickEvents", &UIManager::HandlesButton},
    {"OnButtonClick", &_0_Quarrion::Scripts::SkinsSelection::HandlesButton}};

// One button binding as the scene file writes it. The object path and the method serve the failure
// message as well as the lookup.
struct Dispatch {
    std::string object;
    std::string method;
    std::string argument;
};

// Each binding of the file to a dispatcher, with the path of the object whose button holds it.
void CollectDispatches(const nlohmann::json& node, const std::string& parent, std::vector<Dispatch>& out) {
    // An array adds nothing to the path, so its items are read with the parent they came with.
    // This lets one function take both the top list of objects and a node's children.
    if (node.is_array()) {
        for (const auto& item : node) CollectDispatches(item, parent, out);
        return;
    }
    // The value() calls below throw on JSON that is not an object, so anything else ends the
    // recursion here.
    if (!node.is_object()) return;
    // A root object's path is its bare name, without a leading slash. A child B of a root A
    // becomes "A/B", and its own children are collected under that.
    const std::string path = parent.empty() ? node.value("name", "") : parent + "/" + node.value("name", "");
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "Button") continue;
        for (const auto& binding : component.value("onClick", nlohmann::json::array())) {
            const std::string method = binding.value("method", "");
            // Methods outside kDispatchers take no button name and are left out. The later lookup
            // with at() relies on this and cannot meet an unknown method.
            if (!kDispatchers.count(method)) continue;
            // An argument that is not a string is kept as its JSON text: a missing one becomes
            // "null" and the number 3 becomes "3". It then fails the row check with a readable
            // message instead of throwing here.
            const nlohmann::json argument = binding.value("argument", nlohmann::json());
            out.push_back(
                {path, method, argument.is_string() ? argument.get<std::string>() : argument.dump()});
        }
    }
    CollectDispatches(node.value("children", nlohmann::json::array()), path, out);
}

class InGameScene : public ::testing::Test {
protected:
    InGameScene() : previousRoot_(engine::AssetPath::Root()) {
        engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
        // The template library is one instance for the whole process. Clearing it here and again
        // at the end keeps templates from passing between tests, which may use another asset root.
        engine::TemplateLibrary::Instance().Clear();
        engine::Screen::SetSize(540, 960);
        renderer_ = engine::SdlRenderer::CreateHeadless(540, 960);
        drawing_ = std::make_unique<engine::RenderSystem>(*renderer_);
        drawing_->AddPass(canvasPass_);
        // Systems() hands out drawing_.get(), so this loop has to come after drawing_ is made.
        for (engine::EngineSystem* system : Systems()) engine_.AddSystem(*system);
        engine_.Scenes().SetBuildList({"InGame"});
    }

    ~InGameScene() override {
        // Objects go first, while the systems they may be using are still attached; the flush
        // carries out the destruction at once. The systems are members declared after engine_ and
        // so die before it, which is why the engine has to let go of them here.
        engine_.GetScene().DestroyAllExceptSurvivors();
        engine_.GetScene().FlushDestroyed();
        for (engine::EngineSystem* system : Systems()) engine_.RemoveSystem(*system);
        // The flags, the chosen level, the clock's scale and the volume are static. A test that
        // ends on the pause page would otherwise hand the next one a stopped clock and no sound.
        UIManager::FromClassicLevelComplete = UIManager::FromSpecialLevelComplete = false;
        UIManager::levelDifficulty = _0_Quarrion::Scripts::LevelDifficulty::Easy;
        UIManager::totalLevelNumber = 0;
        engine::Time::SetTimeScale(1.0f);
        engine::Audio::SetMasterVolume(1.0f);
        engine::TemplateLibrary::Instance().Clear();
        engine::AssetPath::SetRoot(previousRoot_);
    }

    void SetUp() override {
        // Index 0 is the only entry of the build list set in the constructor. The loading is done
        // here because a fatal gtest assertion returns from its function, which a constructor does
        // not allow.
        ASSERT_TRUE(engine_.Scenes().LoadNow(0));
        engine_.RunFrames(2);
        ASSERT_NE(UIManager::instance, nullptr);
    }

    std::vector<engine::EngineSystem*> Systems() {
        return {&input_, &events_, &physics_, &tweens_, drawing_.get()};
    }

    UIManager& Ui() { return *UIManager::instance; }
    // The slot number is the index into the page list, so the order of that list in the scene file
    // matters. A number beyond the list throws from at() instead of reading past the end.
    Object& Page(PageSlot slot) { return *Ui().gamePagesList.at(static_cast<size_t>(SlotNumber(slot))); }
    std::optional<PageSlot> VisiblePage() { return test::VisibleSlot(Ui()); }
    // Collects each object of that name, on switched-off pages too, while Tap and ButtonUnder deal
    // with what can be seen. Several pages may hold a button of the same name.
    std::vector<Object*> AllNamed(const std::string& name) {
        std::vector<Object*> found;
        for (Object* root : engine_.GetScene().Roots()) {
            Walk(*root, [&](Object& o) {
                if (o.Name() == name) found.push_back(&o);
            });
        }
        return found;
    }
    // Counts sixty frames to the second and drops a fraction of a frame, so 1.5 seconds are 90
    // frames. The frames run even when the time scale is 0.
    void RunSeconds(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 60)); }
    // A first start into Special Easy 1: the help closed and the hand-over into play done, the ball
    // still on the paddle.
    void EnterSpecialEasyOneWithTheBallWaiting() {
        // Has to start from the menu with fresh preferences. The help opens for the first level
        // chosen, and without it the tap on Help_BackBtn would fail.
        Tap("SpecialLevelsBtn");
        Tap("Mode_EasyBtn");
        Tap("Level_1");
        RunSeconds(1);
        Tap("Help_BackBtn");
        RunSeconds(1.5);
    }

    // Opens every page (and the help) in turn and checks that each button shown there is inside the
    // screen's safe area and that a finger at its middle presses it.
    void EveryShownButtonTakesTheTapsAtItsMiddle() {
        Tap("ClassicLevelsBtn");
        Tap("Mode_EasyBtn");
        Ui().SpawnSpecialLevelsButtons();
        Ui().powerupPanel->SetActive(true);
        // Two boosters share each of the panel's last two places; a difficulty shows one of each pair.
        const std::vector<std::string> easyBoosters = {"bottomColliderButton", "sizeIncrButton"};
        const std::vector<std::string> hardBoosters = {"tntButton", "deletePixelButton"};
        struct View {
            PageSlot slot;
            const std::vector<std::string>* boosters = nullptr;
            bool help = false;
        };
        const std::vector<View> views = {{PageSlot::Menu},
                                         {PageSlot::ClassicLevels},
                                         {PageSlot::SpecialLevels},
                                         {PageSlot::ModeSelection},
                                         {PageSlot::InGame, &easyBoosters},
                                         {PageSlot::InGame, &hardBoosters},
                                         {PageSlot::LevelComplete},
                                         {PageSlot::LevelFailed},
                                         {PageSlot::Skins},
                                         {PageSlot::SpinWheel},
                                         {PageSlot::Chest},
                                         {PageSlot::Pause},
                                         {PageSlot::Settings},
                                         {PageSlot::Settings, nullptr, true},
                                         {PageSlot::LevelEditor}};
        // The editor's palette is laid out as the page first opens.
        _0_Quarrion::Scripts::LevelEditorPage::OnPage()->OpenNew();
        for (const View& view : views) {
            SCOPED_TRACE("page " + std::to_string(SlotNumber(view.slot)) + (view.help ? " with help" : ""));
            Ui().EnablePage(view.slot);
            if (view.boosters) {
                for (const auto* set : {&easyBoosters, &hardBoosters}) {
                    for (const std::string& name : *set)
                        AllNamed(name).front()->SetActive(set == view.boosters);
                }
            }
            Ui().helpPanel->SetActive(view.help);
            engine_.RunFrames(1);
            int buttons = 0;
            Walk(view.help ? *Ui().helpPanel : Page(view.slot), [&](Object& object) {
                auto* button = object.GetComponent<engine::Button>();
                if (!button || !button->IsInteractable()) return;
                std::optional<engine::UiNode> node = engine::UiLayout::Locate(object);
                ASSERT_TRUE(node);
                // List items scrolled out of their view are not there to tap.
                if (node->clip && !node->clip->Contains(node->CanvasBounds().Center())) return;
                ++buttons;
                EXPECT_EQ(ButtonUnder(object), &object) << object.Path() << " is covered";
                const engine::FloatRect safe = node->canvas->SafeRect(), bounds = node->CanvasBounds();
                EXPECT_TRUE(safe.Contains(bounds.min) && safe.Contains(bounds.max))
                    << object.Path() << " reaches out of the safe area";
            });
            EXPECT_GT(buttons, 0);
        }
    }

    // The button that a finger at the centre of `object` would press, or null.
    Object* ButtonUnder(Object& object) {
        // Gives null for an object that has no place in the layout, for example one that is not on
        // show. Callers compare the result with the object they expect, so null counts as not
        // reachable.
        std::optional<engine::UiNode> node = engine::UiLayout::Locate(object);
        if (!node) return nullptr;
        Object* hit = events_.HitTest(node->canvas->CanvasToScreen(node->CanvasBounds().Center()));
        // The touch may land on a child of the button, such as its label, so the search climbs
        // from the object hit to the nearest button that is active and enabled. If something
        // covers the target, the climb starts there and ends at another button or at null.
        for (engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
            if (auto* button = t->GetObject().GetComponent<engine::Button>();
                button && button->IsActiveAndEnabled()) {
                return &t->GetObject();
            }
        }
        return nullptr;
    }
    // Touches the middle of the visible button of that name and lifts the finger.
    void Tap(const std::string& name) {
        // The two checks make a tap fail where a player's finger would fail: on a button not on
        // show or on one that is covered. A failed assertion ends only Tap, and the calling test
        // carries on.
        Object* target = engine_.GetScene().Find(name);
        ASSERT_NE(target, nullptr) << "no visible " << name;
        ASSERT_EQ(ButtonUnder(*target), target) << name << " is covered";
        std::optional<engine::UiNode> node = engine::UiLayout::Locate(*target);
        engine::Vec2 at = node->canvas->CanvasToScreen(node->CanvasBounds().Center());
        engine::Input::InjectTouchDown(0, at);
        // The press and the release are given to different frames, so the event system sees the
        // finger down before it sees it lifted.
        engine_.RunFrames(1);
        engine::Input::InjectTouchUp(0, at);
        // One frame more, so what the press opened is laid out for the next look.
        engine_.RunFrames(2);
    }

    // Preferences and log capture come before the engine, so they are in place when it is built
    // and are destroyed after it.
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::InputSystem input_{false};
    engine::EventSystem events_;
    engine::PhysicsWorld physics_;
    engine::TweenSystem tweens_;
    // The render system is built on this renderer and is given canvasPass_. Both are declared
    // before drawing_, so they are destroyed after it.
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::CanvasPass canvasPass_;
    std::unique_ptr<engine::RenderSystem> drawing_;
    std::filesystem::path previousRoot_;
};

TEST_F(InGameScene, BuildsWithoutAnErrorAndOpensTheMenuWithItsTotals) {
    // Reading the file on its own shows whether the JSON can be parsed, apart from what building
    // the scene makes of it.
    EXPECT_NO_THROW(
        engine::SceneLoader::ReadJsonFile(engine::AssetPath::Resolve("scenes/InGame.json").string()));
    RunSeconds(1);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // error, so front() is not called on an empty list.
    EXPECT_TRUE(log_.Sink().Texts(engine::LogLevel::Error).empty())
        << "first error: " << log_.Sink().Texts(engine::LogLevel::Error).front();
    EXPECT_EQ(VisiblePage(), PageSlot::Menu);
    ASSERT_TRUE(Ui().totalStarsAndDiamondsObj);
    EXPECT_TRUE(Ui().totalStarsAndDiamondsObj->ActiveInHierarchy());
    EXPECT_EQ(Ui().totalStarsText->text, "0");
    EXPECT_FALSE(Ui().helpPanel->ActiveSelf());
}

// The ball counter at its fullest stays on one line inside its own box, at the default window
// and at the reference size.
TEST_F(InGameScene, TheBallCounterAtAThousandFitsOnOneLine) {
    Object* counter = engine_.GetScene().FindByPath("Canvas/InGamePage/BallCount");
    ASSERT_NE(counter, nullptr);
    const auto* label = counter->GetComponent<engine::Text>();
    const float width = counter->GetComponent<engine::RectTransform>()->sizeDelta.x;
    for (const float pixelsPerUnit : {0.5f, 1.0f}) {  // 540x960 and 1080x1920
        auto font =
            engine::Font::Get(label->font, static_cast<int>(std::lround(label->fontSize * pixelsPerUnit)));
        ASSERT_TRUE(font);
        const int wrapWidth = label->wrap ? static_cast<int>(width * pixelsPerUnit) : 0;
        auto drawn = font->Render("Ball Count :1000/1000", wrapWidth, label->horizontalAlignment);
        ASSERT_TRUE(drawn);
        EXPECT_LT(drawn->Height(), 2 * font->LineHeight()) << "one line at " << pixelsPerUnit;
        EXPECT_LE(drawn->Width(), width * pixelsPerUnit) << "inside its box at " << pixelsPerUnit;
    }
}

// The shell's toast shows in a band of its own: over the menu it covers none of the labels.
TEST_F(InGameScene, TheToastCoversNoLabelOfTheMenu) {
    std::ifstream in(std::string(PB_SOURCE_ASSETS) + "/scenes/Loader.json");
    const nlohmann::json loader = nlohmann::json::parse(in);
    std::function<const nlohmann::json*(const nlohmann::json&)> panel = [&](const nlohmann::json& node) {
        if (node.value("name", "") == "Toast") return &node["children"][0];
        if (!node.contains("children")) return static_cast<const nlohmann::json*>(nullptr);
        for (const auto& child : node["children"]) {
            if (const nlohmann::json* found = panel(child)) return found;
        }
        return static_cast<const nlohmann::json*>(nullptr);
    };
    const nlohmann::json* toast = nullptr;
    for (const auto& root : loader["objects"]) toast = toast ? toast : panel(root);
    ASSERT_NE(toast, nullptr);
    const float y = (*toast)["position"][1];
    const nlohmann::json& size = (*toast)["components"][0]["sizeDelta"];
    // The toast's parent fills the canvas, whose origin is the screen's middle.
    const engine::FloatRect band{{-size[0].get<float>() / 2, y - size[1].get<float>() / 2},
                                 {size[0].get<float>() / 2, y + size[1].get<float>() / 2}};
    engine_.RunFrames(1);
    int labels = 0;
    Walk(Page(PageSlot::Menu), [&](Object& object) {
        const auto* label = object.GetComponent<engine::Text>();
        if (!label || label->text.empty() || !object.ActiveInHierarchy()) return;
        ++labels;
        const engine::FloatRect at = engine::UiLayout::Locate(object)->CanvasBounds();
        const engine::Vec2 overlap = engine::FloatRect::Intersect(at, band).Size();
        EXPECT_TRUE(overlap.x <= 0 || overlap.y <= 0) << object.Path() << " is under the toast";
    });
    EXPECT_GT(labels, 5);
}

// A window draws every frame, and from a panel's second frame its pieces are ready-made copies:
// the menu's sliced buttons and the mode page after a tap, drawn frame after frame at a phone's
// sizes, are the same pixels as the first drawing of that moment.
TEST_F(InGameScene, PagesDrawnFrameAfterFrameHaveNoSeams) {
    engine_.RemoveSystem(*drawing_);
    for (const std::string& tap : {std::string(), std::string("ClassicLevelsBtn")}) {
        if (!tap.empty()) Tap(tap);
        for (const auto& [width, height] : {std::pair{360, 640}, std::pair{390, 844}}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height);
            engine::Screen::SetSize(width, height);
            auto window = engine::SdlRenderer::CreateHeadless(width, height);
            engine::RenderSystem running(*window);
            running.AddPass(canvasPass_);
            for (int frame = 0; frame < 150; ++frame) {
                engine_.RunFrames(1);
                running.DrawFrame();
            }
            ASSERT_GT(window->LastFrameStats().copiedQuads, 0);
            const engine::Picture drawn = engine::testing::Screenshot(*window);
            auto fresh = engine::SdlRenderer::CreateHeadless(width, height);
            engine::RenderSystem once(*fresh);
            once.AddPass(canvasPass_);
            once.DrawFrame();
            const engine::Picture first = engine::testing::Screenshot(*fresh);
            // A seam is a line of pixels off along a piece's edge; the longest run of them across
            // and down (a stray pixel at an icon's tip is not one).
            const auto differs = [&](int x, int y) {
                return !engine::testing::ColorNear(drawn.GetPixel(x, y), first.GetPixel(x, y), 2.5f / 255);
            };
            int longest = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0, run = 0; x < width; ++x) {
                    run = differs(x, y) ? run + 1 : 0;
                    if (run == 3) ADD_FAILURE() << "a seam across row " << y << " at " << x << " " << tap;
                    longest = std::max(longest, run);
                }
            }
            for (int x = 0; x < width; ++x) {
                for (int y = 0, run = 0; y < height; ++y) {
                    run = differs(x, y) ? run + 1 : 0;
                    if (run == 3) ADD_FAILURE() << "a seam down column " << x << " at " << y << " " << tap;
                    longest = std::max(longest, run);
                }
            }
            EXPECT_LT(longest, 3);
        }
    }
    engine_.AddSystem(*drawing_);
}

TEST_F(InGameScene, PagesInSlotOrderReportTheirPageTypes) {
    const std::vector<GamePageType> expected = {
        GamePageType::Menu,          GamePageType::LvlSelection, GamePageType::LvlSelection,
        GamePageType::ModeSelection, GamePageType::InGame,       GamePageType::LCPage,
        GamePageType::LFPage,        GamePageType::Revive,       GamePageType::Store,
        GamePageType::Loading,       GamePageType::Upgrade,      GamePageType::ChestPage,
        GamePageType::Pause,         GamePageType::Settings,     GamePageType::Exit,
        GamePageType::LvlSelection,   // the level maker's My Levels list
        GamePageType::LvlSelection,   // its share page
        GamePageType::LvlSelection};  // and its editor
    ASSERT_EQ(Ui().gamePagesList.size(), expected.size());
    for (size_t slot = 0; slot < expected.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_TRUE(Ui().gamePagesList[slot]);
        auto* type = Ui().gamePagesList[slot]->GetComponent<PageType>();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->pageType, expected[slot]);
    }
    // The level-failed page animates its child 1 when it opens.
    EXPECT_GE(Page(PageSlot::LevelFailed).GetTransform().ChildCount(), 2);
}

TEST_F(InGameScene, EveryManagerReferenceIsSet) {
    UIManager& ui = Ui();
    // Looping over a braced list needs elements of one type, so the references are grouped by the
    // type of the field. A new reference goes into the loop that matches its own type.
    for (auto* ref : {&ui.totalStarsAndDiamondsObj, &ui.powerupPanel, &ui.helpPanel, &ui.helpContent,
                      &ui.levelGenerator, &ui.classicLevelContent, &ui.specialLevelContent,
                      &ui.classicLevelsContent, &ui.specialLevelsContent}) {
        EXPECT_TRUE(*ref);
    }
    for (auto* ref : {&ui.totalStarsText, &ui.totalDiamondsText, &ui.levelNumberText, &ui.starCountText,
                      &ui.ballCount, &ui.startCountText}) {
        EXPECT_TRUE(*ref);
    }
    for (auto* list : {&ui.keySprite, &ui.lc_Stars, &ui.lifeSprites}) {
        ASSERT_EQ(list->size(), 3u);
        for (const auto& image : *list) EXPECT_TRUE(image);
    }
    EXPECT_TRUE(ui.totalBallsSlider);
    EXPECT_EQ(ui.totalBallsSlider->maxValue, 1000);
    EXPECT_TRUE(ui.totalCellsSlider);
    EXPECT_EQ(ui.goldKeySpr.Name(), "key");
    ASSERT_TRUE(ui.levelButtonPrefab);
    EXPECT_EQ(ui.levelButtonPrefab->Name(), "LevelButton");
    EXPECT_EQ(ui.totalClassicLevelNumbers, 50);
    EXPECT_EQ(ui.totalSpecialLevelNumbers, 50);
    // The level object waits, switched off and bare, for the level builder.
    EXPECT_EQ(ui.levelGenerator->Name(), "Level");
    EXPECT_FALSE(ui.levelGenerator->ActiveSelf());
    EXPECT_EQ(ui.levelGenerator->GetTransform().Parent(), nullptr);
    // The scrolled content holds the list the buttons go under, and the list is what the finger scrolls.
    EXPECT_TRUE(ui.classicLevelContent->GetTransform().IsChildOf(ui.classicLevelsContent->GetTransform()));
    EXPECT_TRUE(ui.specialLevelContent->GetTransform().IsChildOf(ui.specialLevelsContent->GetTransform()));
    for (Object* list : {ui.classicLevelContent.Get(), ui.specialLevelContent.Get()}) {
        // The scroll view has to sit exactly three parents above the list. Adding or removing a
        // level in the scene between them breaks this lookup even if scrolling still works.
        auto* scroll =
            list->GetTransform().Parent()->Parent()->Parent()->GetObject().GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(&scroll->content->GetObject(), list);
    }
}

TEST_F(InGameScene, EveryDispatcherButtonIsThereAndSendsItsOwnName) {
    for (const std::string& name : kDispatcherButtons) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(UIManager::HandlesButton(name));
        // Most of these buttons are on pages that are off after loading, so a search for visible
        // objects would miss them. Where several pages hold a button of the same name, each copy
        // is checked.
        std::vector<Object*> found = AllNamed(name);
        ASSERT_FALSE(found.empty());
        for (Object* object : found) {
            auto* button = object->GetComponent<engine::Button>();
            ASSERT_NE(button, nullptr);
            // The dispatcher hears the press first; only the share button also shares.
            ASSERT_EQ(button->onClick.size(), name == "Share" ? 2u : 1u);
            EXPECT_EQ(button->onClick[0].method, "OnButtonClickEvents");
            // Having the right method is not enough: the binding must point to the very UIManager
            // in use.
            EXPECT_EQ(button->onClick[0].component.Get(), static_cast<engine::Component*>(&Ui()));
        }
    }
}

// A button is a promise to the player: each binding of the shipped scene and of the level buttons
// must reach a component that is there and has the method, and each name sent to a dispatcher
// (the page manager's or the skins page's) must match one of its rows.
TEST_F(InGameScene, EveryButtonBindingReachesABehaviour) {
    // The level buttons are made at run time and are not in the scene as loaded, so both lists are
    // filled before the walk.
    Ui().SpawnClassicLevelsButtons();
    Ui().SpawnSpecialLevelsButtons();
    engine_.RunFrames(1);
    int bindings = 0;
    for (Object* root : engine_.GetScene().Roots()) {
        Walk(*root, [&](Object& object) {
            auto* button = object.GetComponent<engine::Button>();
            if (!button) return;
            for (const engine::ClickBinding& binding : button->onClick) {
                ++bindings;
                engine::Component* target = binding.component.Get();
                // Inside the lambda a fatal check ends the visit of this one object, and the walk
                // goes on to the next. It also keeps the lines below from using a null target.
                ASSERT_NE(target, nullptr) << object.Path() << " calls " << binding.method << " on nothing";
                ASSERT_NE(target->Type(), nullptr) << object.Path();
                EXPECT_TRUE(target->Type()->HasMethod(binding.method))
                    << object.Path() << ": " << target->Type()->Name() << " has no " << binding.method;
            }
        });
    }
    // Keeps the test from passing because the walk met hardly any bindings.
    EXPECT_GT(bindings, 100);

    std::vector<Dispatch> dispatches;
    // The names sent are taken from the scene file, where each binding's argument stands next to
    // its method. The running scene was used above for the targets.
    CollectDispatches(engine::SceneLoader::ReadJsonFile(
                          engine::AssetPath::Resolve("scenes/InGame.json").string())["objects"],
                      "", dispatches);
    // A lower bound again: the manager's table above has 22 names, so fewer dispatches than that
    // would mean the reader missed part of the file.
    ASSERT_GE(dispatches.size(), kDispatcherButtons.size());
    for (const Dispatch& dispatch : dispatches) {
        EXPECT_TRUE(kDispatchers.at(dispatch.method)(dispatch.argument))
            << dispatch.object << " sends \"" << dispatch.argument << "\" to " << dispatch.method
            << ", which has no row for it";
    }
}

TEST_F(InGameScene, APlayerTapsThroughEveryMenuPage) {
    // Each step starts on the page the step before it opened, so the order matters and a new step
    // has to fit between its neighbours. HelpBtn and Help_BackBtn both leave Settings as the
    // visible page, because the help is a panel over the page and not a slot of its own.
    const std::vector<std::pair<std::string, PageSlot>> walk = {{"ClassicLevelsBtn", PageSlot::ModeSelection},
                                                                {"Mode_MediumBtn", PageSlot::ClassicLevels},
                                                                {"LS_BackBtn", PageSlot::ModeSelection},
                                                                {"Mode_BackBtn", PageSlot::Menu},
                                                                {"SpecialLevelsBtn", PageSlot::ModeSelection},
                                                                {"Mode_HardBtn", PageSlot::SpecialLevels},
                                                                {"LS_BackBtn", PageSlot::ModeSelection},
                                                                {"Mode_BackBtn", PageSlot::Menu},
                                                                {"SkinsBtn", PageSlot::Skins},
                                                                {"BackBtn", PageSlot::Menu},
                                                                {"SpinWheel", PageSlot::SpinWheel},
                                                                {"Spin_HomeBtn", PageSlot::Menu},
                                                                {"SettingsBtn", PageSlot::Settings},
                                                                {"HelpBtn", PageSlot::Settings},
                                                                {"Help_BackBtn", PageSlot::Settings},
                                                                {"Settings_BackBtn", PageSlot::Menu}};
    for (const auto& [button, page] : walk) {
        SCOPED_TRACE(button);
        Tap(button);
        EXPECT_EQ(VisiblePage(), page);
        if (button == "Mode_MediumBtn" || button == "Mode_HardBtn") {
            bool classic = button == "Mode_MediumBtn";
            // The list of buttons kept by the manager and the children under the scrolled content
            // are counted separately, so leftovers of an earlier filling would show up in one of
            // them.
            EXPECT_EQ((classic ? Ui().classicLevelsList : Ui().specialLevelsList).size(), 50u);
            EXPECT_EQ(
                (classic ? Ui().classicLevelContent : Ui().specialLevelContent)->GetTransform().ChildCount(),
                50);
        }
        // Checked after each step, so the help may be open after HelpBtn and at no other point of
        // the walk.
        EXPECT_EQ(Ui().helpPanel->ActiveSelf(), button == "HelpBtn");
    }
}

TEST_F(InGameScene, TheNewestOpenLevelScrollsFullyIntoViewAndTakesTaps) {
    Tap("ClassicLevelsBtn");
    for (int open : {1, 4, 5, 9, 24, 37, 50}) {
        SCOPED_TRACE("open levels: " + std::to_string(open));
        // The number of open levels is set before the difficulty is tapped, because opening the
        // list is what scrolls to the newest one. The wait afterwards, 42 frames, lets the
        // scrolling come to rest.
        GameEnums::ClassicEasyLevels(open);
        Tap("Mode_EasyBtn");
        RunSeconds(0.7);
        Object* newest = engine_.GetScene().Find("Level_" + std::to_string(open));
        ASSERT_NE(newest, nullptr);
        std::optional<engine::UiNode> face = engine::UiLayout::Locate(*newest);
        std::optional<engine::UiNode> stars =
            engine::UiLayout::Locate(newest->GetTransform().GetChild(1)->GetObject());
        ASSERT_TRUE(face && face->clip && stars);
        const engine::FloatRect view = *face->clip;
        // Canvas y grows upwards, so the stars give the lower edge and the button's face the upper
        // one. Both edges must lie inside the clip of the scroll view for the level to be fully in
        // sight.
        EXPECT_GE(stars->CanvasBounds().min.y, view.min.y);
        EXPECT_LE(face->CanvasBounds().max.y, view.max.y);
        EXPECT_EQ(ButtonUnder(*newest), newest);
        Tap("LS_BackBtn");
    }
}

// The newest level's whole row comes to the top of the list (until the list's end is in view), so no
// wide empty band sits above it.
TEST_F(InGameScene, TheNewestLevelsRowSitsJustBelowTheTopOfTheList) {
    Tap("ClassicLevelsBtn");
    for (int open : {1, 3, 5, 7, 12}) {  // the last rows stop where the list ends
        SCOPED_TRACE("open levels: " + std::to_string(open));
        GameEnums::ClassicEasyLevels(open);
        Tap("Mode_EasyBtn");
        RunSeconds(0.7);
        std::optional<engine::UiNode> face =
            engine::UiLayout::Locate(*engine_.GetScene().Find("Level_" + std::to_string(open)));
        ASSERT_TRUE(face && face->clip);
        // The gap runs from the top of the view down to the top of the button. With the view's top
        // at 800, a button top of 750 leaves 50 and passes, while 700 leaves 100 and fails.
        EXPECT_LE(face->clip->max.y - face->CanvasBounds().max.y, 60.0f);
        Tap("LS_BackBtn");
    }
}

TEST_F(InGameScene, EveryShownButtonTakesTheTapsAtItsMiddle) {
    EveryShownButtonTakesTheTapsAtItsMiddle();
}

// Every page at the shapes of today's phones and tablets, and with a notch and a home indicator:
// each shown button lies inside the screen's safe area and takes the taps at its middle.
struct ScreenShape {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
};

void PrintTo(const ScreenShape& shape, std::ostream* os) {
    *os << shape.name;
}

class InGameSceneShapes : public InGameScene, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        engine::Screen::SetSafeInsets(GetParam().insets);
        InGameScene::SetUp();
    }
    ~InGameSceneShapes() override {
        engine::Screen::SetSafeInsets({});
        engine::Screen::SetSize(540, 960);
    }
};

TEST_P(InGameSceneShapes, EveryShownButtonIsInsideTheSafeAreaAndTakesTheTapsAtItsMiddle) {
    EveryShownButtonTakesTheTapsAtItsMiddle();
}

// The level editor spreads over a tall screen's height: its palette ends near the bottom instead of
// leaving a quarter of the screen empty, the picture sits midway between the title row and the
// tools, and the tool buttons and swatches grow taller with the screen, never below their 120 units.
TEST_P(InGameSceneShapes, TheLevelEditorSpreadsOverTheScreensHeight) {
    using _0_Quarrion::Scripts::LevelEditorPage;
    LevelEditorPage* editor = LevelEditorPage::OnPage();
    ASSERT_NE(editor, nullptr);
    editor->OpenNew();
    engine_.RunFrames(2);
    ASSERT_EQ(VisiblePage(), PageSlot::LevelEditor);
    auto bounds = [&](const char* path) {
        Object* object = engine_.GetScene().FindByPath(std::string("Canvas/LevelEditorPage/") + path);
        EXPECT_NE(object, nullptr) << path;
        std::optional<engine::UiNode> node = object ? engine::UiLayout::Locate(*object) : std::nullopt;
        return node ? node->CanvasBounds() : engine::FloatRect{};
    };
    const engine::FloatRect page = bounds("Background");
    const engine::FloatRect back = bounds("ED_BackBtn"), canvas = bounds("Frame");
    const engine::FloatRect tools = bounds("ED_PencilBtn"), undo = bounds("ED_UndoBtn");
    const engine::FloatRect palette = bounds("Palette");
    const float unitsPerPixel = page.Size().y / static_cast<float>(engine::Screen::Height());
    const float bottomInset = static_cast<float>(GetParam().insets.bottom) * unitsPerPixel;
    EXPECT_LE(palette.min.y - page.min.y, 160 + bottomInset) << "the palette ends near the bottom";
    EXPECT_NEAR(back.min.y - canvas.max.y, canvas.min.y - tools.max.y, 40)
        << "the picture midway between the title row and the tools";
    EXPECT_GE(tools.Size().y, 119.9f);
    EXPECT_GE(undo.Size().y, 119.9f);
    EXPECT_GT(undo.min.y, palette.max.y) << "the tool rows stand clear of the palette";
    const Object* grid = engine_.GetScene().FindByPath("Canvas/LevelEditorPage/Palette");
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->GetTransform().ChildCount(), 0);
    float lowest = palette.max.y;
    for (engine::Transform* swatch : grid->GetTransform().Children()) {
        const engine::FloatRect cell = engine::UiLayout::Locate(swatch->GetObject())->CanvasBounds();
        EXPECT_GE(cell.Size().y, 121.9f) << swatch->GetObject().Path();
        lowest = std::min(lowest, cell.min.y);
    }
    EXPECT_NEAR(lowest, palette.min.y, 0.5f) << "the swatches fill the palette down to its bottom";
}

// The lines a text takes when drawn `pixelsPerUnit` screen pixels to a layout unit, wrapped at its
// box's width.
int LinesDrawn(const engine::Text& label, engine::Vec2 box, float pixelsPerUnit) {
    auto font = engine::Font::Get(label.font,
                                  std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit))));
    if (!font) return -1;
    const int wrapWidth = label.wrap ? std::max(1, static_cast<int>(box.x * pixelsPerUnit)) : 0;
    auto drawn = font->Render(label.text, wrapWidth, label.horizontalAlignment);
    return drawn ? static_cast<int>(std::lround(static_cast<float>(drawn->Height()) / font->LineHeight()))
                 : -1;
}

// Every text of the game's pages and the help takes as many lines on this screen as it was laid out
// for: a line that wraps once more on a narrow phone runs into the text below it.
TEST_P(InGameSceneShapes, EveryTextOfThePagesTakesTheLinesItWasLaidOutFor) {
    std::vector<Object*> views;
    for (PageSlot slot : {PageSlot::Menu, PageSlot::ClassicLevels, PageSlot::ModeSelection, PageSlot::InGame,
                          PageSlot::LevelComplete, PageSlot::LevelFailed, PageSlot::Skins,
                          PageSlot::SpinWheel, PageSlot::Chest, PageSlot::Pause, PageSlot::Settings}) {
        views.push_back(&Page(slot));
    }
    views.push_back(Ui().helpPanel.Get());
    for (const char* popup : {"RewardPopups/DailyBonusPopup/Main", "RewardPopups/GiftBoxPopup/Panel"}) {
        views.push_back(engine_.GetScene().FindByPath(popup));
        ASSERT_NE(views.back(), nullptr) << popup;
    }
    for (Object* view : views) {
        for (Object* page : views) page->SetActive(page == view);
        engine_.RunFrames(1);
        Walk(*view, [&](Object& object) {
            const auto* label = object.GetComponent<engine::Text>();
            if (!label || label->text.empty() || label->bestFit || !object.ActiveInHierarchy()) return;
            std::optional<engine::UiNode> node = engine::UiLayout::Locate(object);
            ASSERT_TRUE(node);
            const engine::Vec2 box = node->rect.Size();
            EXPECT_LE(LinesDrawn(*label, box, node->canvas->Scale()), LinesDrawn(*label, box, 1.0f))
                << object.Path() << ": \"" << label->text << "\" wraps once more here";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InGameSceneShapes,
                         ::testing::Values(ScreenShape{"390x844", 390, 844, {}},
                                           ScreenShape{"360x640", 360, 640, {}},
                                           ScreenShape{"412x915", 412, 915, {}},
                                           ScreenShape{"768x1024", 768, 1024, {}},
                                           ScreenShape{"360x840", 360, 840, {}},
                                           ScreenShape{"1170x2532 notch", 1170, 2532, {141, 0, 102, 0}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(InGameScene, ALevelButtonHandsOverToPlayAndPauseComesBack) {
    Tap("SpecialLevelsBtn");
    Tap("Mode_EasyBtn");
    Tap("Level_1");
    EXPECT_TRUE(Ui().helpPanel->ActiveSelf()) << "the first level ever chosen explains the game";
    // The hand-over from the level list into play takes some time, so the page is looked at a
    // second later.
    RunSeconds(1);
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    EXPECT_TRUE(Ui().levelGenerator->ActiveSelf());
    EXPECT_EQ(Ui().levelNumberText->text, "\xE5\x85\xB3\xE5\x8D\xA1 1");
    Tap("Help_BackBtn");
    EXPECT_FALSE(Ui().helpPanel->ActiveSelf());
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    Tap("PauseBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::Pause);
    // Taps keep working with the clock stopped, because Tap counts frames and not game time.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap("Pause_ResumeBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Tap("PauseBtn");
    // A Ref turns false once its object is destroyed. Comparing plain pointers would be weaker, as
    // a new manager could be given the old one's address.
    engine::Ref<UIManager> before(UIManager::instance);
    Tap("Pause_RetryBtn");
    engine_.RunFrames(2);
    EXPECT_FALSE(before) << "retry reloads the scene";
    EXPECT_EQ(VisiblePage(), PageSlot::SpecialLevels);
    EXPECT_EQ(Ui().specialLevelsList.size(), 50u);
}

// The scene's own layer table says where bricks go; the level builder and the bomb go by it.
TEST_F(InGameScene, TheSceneNamesTheBrickLayerAndTheBuiltLevelsBricksSitOnIt) {
    EnterSpecialEasyOneWithTheBallWaiting();
    // The number is looked up by the name the brick code itself uses, so the test fails if the
    // scene's layer table and Cell::kLayerName drift apart.
    const int brickLayer = physics_.Layers().NameToLayer(_0_Quarrion::Scripts::Cell::kLayerName);
    EXPECT_EQ(brickLayer, 8);
    const engine::PhysicsLayers& layers = physics_.Layers();
    const int ball = layers.NameToLayer("Ball"), pickup = layers.NameToLayer("Pickup");
    EXPECT_EQ(ball, 9);
    EXPECT_FALSE(layers.GetLayerCollision(ball, ball)) << "balls pass through balls";
    EXPECT_TRUE(layers.GetLayerCollision(ball, brickLayer));
    EXPECT_TRUE(layers.GetLayerCollision(pickup, layers.NameToLayer("Paddle")));
    EXPECT_TRUE(layers.GetLayerCollision(pickup, layers.NameToLayer("Bottom")));
    EXPECT_FALSE(layers.GetLayerCollision(pickup, brickLayer)) << "pickups fall through the bricks";
    EXPECT_FALSE(layers.GetLayerCollision(layers.NameToLayer("Key"), layers.NameToLayer("Paddle")))
        << "keys are caught by balls only";
    const auto& level = *_0_Quarrion::Scripts::LevelGenerator::Instance;
    // An empty list would let the loop below pass without looking at a brick.
    ASSERT_FALSE(level.colorCellsList.empty());
    for (const auto& brick : level.colorCellsList) ASSERT_EQ(brick->Layer(), brickLayer) << brick->Name();
    EXPECT_TRUE(log_.Sink().Texts(engine::LogLevel::Error).empty());
}

TEST_F(InGameScene, PauseAndResumeBeforeTheLaunchLeaveTheBallWaiting) {
    EnterSpecialEasyOneWithTheBallWaiting();
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    // Makes sure the hand-over into play is complete. Otherwise the checks below would hold simply
    // because play had not begun.
    ASSERT_TRUE(player->_startGame);
    Tap("PauseBtn");
    Tap("Pause_ResumeBtn");
    RunSeconds(0.5);
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    // The touches on Pause and Resume must not be taken for the touch that launches the ball, so
    // both flags are still false half a second later.
    EXPECT_FALSE(player->firstTouch);
    EXPECT_FALSE(player->gameOn);
    ASSERT_GT(player->ballT->GetTransform().ChildCount(), 0);
    // The waiting ball is child 0 of ballT, and its Ball component stays disabled until the
    // launch. An enabled one here would mean that resuming had set it going.
    EXPECT_FALSE(player->ballT->GetTransform()
                     .GetChild(0)
                     ->GetObject()
                     .GetComponent<_0_Quarrion::Scripts::Ball>()
                     ->Enabled());
}

// Stars won on the menu after the scene started (here the first day's bonus) are the balance that
// play shows, in the header and on the booster panel, before anything is caught or bought.
TEST_F(InGameScene, StarsWonOnTheMenuAreTheBalanceShownInPlay) {
    Tap("DailyBonus");
    Tap("ClaimBtn");
    const int stars = GameEnums::StarsCount();
    ASSERT_GT(stars, 0) << "the first day pays stars";
    EnterSpecialEasyOneWithTheBallWaiting();
    EXPECT_EQ(Ui().starCountText->text, " : " + std::to_string(stars));
    EXPECT_EQ(Ui().startCountText->text, ": " + std::to_string(stars));
}

// Once the last life is gone the level is over: a tap on Pause or a lost focus during the game-over
// banner pauses nothing, and the retry page comes up grown in with the clock running. (A pause taken
// there froze the game under a retry page that never grew in.)
TEST_F(InGameScene, TheGameOverBannerCannotBePausedAndTheRetryPageComesUp) {
    EnterSpecialEasyOneWithTheBallWaiting();
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    player->lifes = 1;
    player->addLife = false;  // the revive was offered already
    player->CheckLifes();
    engine_.RunFrames(1);
    ASSERT_EQ(player->lifes, 0);
    ASSERT_EQ(VisiblePage(), PageSlot::InGame) << "the banner shows over play";
    Tap("PauseBtn");
    engine_.ApplicationFocus(false);
    engine_.RunFrames(2);
    engine_.ApplicationFocus(true);
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    RunSeconds(2.5);
    EXPECT_EQ(VisiblePage(), PageSlot::LevelFailed);
    EXPECT_FLOAT_EQ(Page(PageSlot::LevelFailed).GetTransform().GetChild(1)->LocalScale().x, 1.0f)
        << "the retry page's panel has grown in";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Losing the window's focus (or going to the background) in play is a press of Pause: the pause page
// and a stopped clock, which stay when the focus comes back; anywhere else it changes nothing.
TEST_F(InGameScene, FocusLossPausesPlayAndNothingElse) {
    engine_.ApplicationFocus(false);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Menu) << "the menu stays";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    engine_.ApplicationFocus(true);

    // The same loss of focus is now tried in play, where it has to act. The menu part above shows
    // that the page decides and not the event alone.
    EnterSpecialEasyOneWithTheBallWaiting();
    engine_.ApplicationFocus(false);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The sound goes down with the clock. The fixture's destructor turns the volume up again for
    // the tests that follow.
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    engine_.ApplicationFocus(true);
    engine_.RunFrames(30);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause) << "paused until the player resumes";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The game is paused already when this second event comes. One press of Resume must still be
    // enough to return to play, so the pauses may not pile up.
    engine_.ApplicationPause(true);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause) << "a second pause changes nothing";
    Tap("Pause_ResumeBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
    engine_.ApplicationPause(true);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause) << "going to the background pauses too";
}

// Turning the phone sideways in play is a press of Pause, as a lost focus is: the shell's hint then
// covers the game, and play waits on the pause page once the phone is upright again.
TEST_F(InGameScene, TurningTheScreenSidewaysPausesPlay) {
    engine::Screen::SetSize(960, 540);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Menu) << "off play a turn changes nothing";
    engine::Screen::SetSize(540, 960);
    engine_.RunFrames(1);

    EnterSpecialEasyOneWithTheBallWaiting();
    engine::Screen::SetSize(960, 540);
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Screen::SetSize(540, 960);
    engine_.RunFrames(30);
    EXPECT_EQ(VisiblePage(), PageSlot::Pause) << "paused until the player resumes";
    Tap("Pause_ResumeBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::InGame);
}

// "No Thanks" pressed while the extra-life offer still grows in: the retry page that takes its
// place grows to its full size, and its buttons take the taps.
TEST_F(InGameScene, NoThanksPressedWhileTheOfferGrowsInLeavesAFullSizedRetryPage) {
    EnterSpecialEasyOneWithTheBallWaiting();
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    engine::Transform& panel = *Page(PageSlot::LevelFailed).GetTransform().GetChild(1);
    // Read before the page opens, because the opening animation changes the scale and this value
    // would be lost.
    const engine::Vec3 authored = panel.LocalScale();
    // With one life left, a single ReduceLife uses up the last one and opens the level-failed
    // page.
    player->lifes = 1;
    player->ReduceLife();  // the last ball lost with the offer still open
    ASSERT_EQ(VisiblePage(), PageSlot::LevelFailed);
    engine_.RunFrames(6);
    // Checks the premise of the test: after 6 frames the panel is still below nine tenths of its
    // size, so the tap really comes in the middle of the growth.
    ASSERT_LT(panel.LocalScale().x, authored.x * 0.9f) << "pressed while the offer still grows";
    Tap("AddLife_NoBtn");
    RunSeconds(1);
    // The second animation must grow to the authored size. If it took the scale found at the tap
    // as its goal, the panel would stay small for good.
    EXPECT_EQ(panel.LocalScale(), authored);
    EXPECT_TRUE(engine_.GetScene().Find("RetryMessage"));
    for (const char* button : {"Pause_RetryBtn", "LC_HomeBtn", "LF_SkipLevelBtn"}) {
        Object* shown = engine_.GetScene().Find(button);
        ASSERT_NE(shown, nullptr) << button;
        EXPECT_EQ(ButtonUnder(*shown), shown) << button;
    }
    Tap("Pause_RetryBtn");
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::SpecialLevels) << "retry reloads the level list";
}

TEST_F(InGameScene, TheChestPageCoversTheLevelCompletePageTakesItsTouchesAndLeadsBackToIt) {
    // Three keys pay for the three chests tapped below, one each, so the count ends at 0.
    GameEnums::KeysCount(3);
    Ui().EnablePage(PageSlot::LevelComplete);
    // Switched on directly and not through EnablePage, so the level-complete page stays on
    // underneath and its buttons could be hit if the chest page let touches through.
    Page(PageSlot::Chest).SetActive(true);  // as the win sequence shows it, over the level-complete page
    engine_.RunFrames(1);
    Walk(Page(PageSlot::LevelComplete), [&](Object& object) {
        if (object.GetComponent<engine::Button>()) {
            // For a button of the lower page the touch must find something else or nothing. A
            // button that is not on show gives null and passes as well.
            EXPECT_NE(ButtonUnder(object), &object) << object.Path();
        }
    });
    for (const char* chest : {"Chest_1", "Chest_5", "Chest_9"}) Tap(chest);
    EXPECT_EQ(GameEnums::KeysCount(), 0);
    RunSeconds(2.6);
    EXPECT_NE(Ui().totalStarsText->text, "0") << "the chests' stars are shown once the chests have opened";
    // No shell is installed in this test, so the request gets no answer and the button has to stay
    // where it is.
    Tap("KeysVideoBtn");
    EXPECT_TRUE(engine_.GetScene().Find("KeysVideoBtn")) << "nothing happens before the video ends";
    Tap("Chest_BackBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::LevelComplete);
    EXPECT_FALSE(Page(PageSlot::Chest).ActiveSelf());
}

// Each quick reward's button sits on the page a player looks for it on and pays once its video ends.
TEST_F(InGameScene, StarsOnPauseDiamondsAfterAWinAndTheSkipWhenOutOfLivesArePaidByAVideo) {
    Object& shellObject = engine_.GetScene().CreateObject("Shell");
    // The shell object is off and made the instance by hand. The test then decides when each video
    // ends and how, through VideoWatchedSuccessfully.
    shellObject.SetActive(false);
    AdManager& shell = shellObject.AddComponent<AdManager>();
    AdManager::Instance = &shell;
    Tap("ClassicLevelsBtn");
    Tap("Mode_EasyBtn");
    Tap("Level_1");
    RunSeconds(1);
    Tap("Help_BackBtn");
    EXPECT_TRUE(Ui().bottomColliderButton->ActiveSelf()) << "Easy offers the shield and the wider paddle";
    EXPECT_TRUE(Ui().sizeIncrButton->ActiveSelf());
    EXPECT_FALSE(Ui().tntButton->ActiveSelf());
    EXPECT_FALSE(Ui().deletePixelButton->ActiveSelf());

    Tap("PauseBtn");
    Tap("Pause_StarsVideoBtn");
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::StarsCount(), 5);
    Tap("Pause_ResumeBtn");

    // The page is opened directly, since winning a level is not what is tested here. The tap and
    // the payment go the same way as after a win.
    Ui().EnablePage(PageSlot::LevelComplete);
    Tap("LC_DiamondsVideoBtn");
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::DiamondsCount(), 50);
    EXPECT_EQ(Ui().totalDiamondsText->text, "50");

    Ui().EnablePage(PageSlot::LevelFailed);
    Tap("LF_SkipLevelBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::LevelFailed) << "nothing happens before the video ends";
    shell.VideoWatchedSuccessfully(true);
    // The skip leads to the level list in these two frames. The open count has gone from 1 to 2,
    // so the new list offers Level_2.
    engine_.RunFrames(2);
    EXPECT_EQ(VisiblePage(), PageSlot::ClassicLevels);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
    Tap("Level_2");
    RunSeconds(1);
    EXPECT_EQ(VisiblePage(), PageSlot::InGame) << "the level after the skipped one is open";
}

}  // namespace

namespace skins {

using _0_Quarrion::Scripts::SkinsSelection;

class SkinsPage : public InGameScene {
protected:
    void SetUp() override {
        // The base has to load the scene first, because the shell object is created in it and the
        // menu must be there for the tap.
        InGameScene::SetUp();
        Object& shellObject = engine_.GetScene().CreateObject("Shell");
        shellObject.SetActive(false);
        shell_ = &shellObject.AddComponent<AdManager>();
        AdManager::Instance = shell_;
        Tap("SkinsBtn");
        ASSERT_EQ(VisiblePage(), PageSlot::Skins);
        ASSERT_TRUE(SkinsSelection::instance);
    }
    // Runs before the fixture's destructor takes the scene's objects away, so the static pointer
    // does not outlive the shell it points to.
    void TearDown() override { AdManager::Instance = nullptr; }

    SkinsSelection& Page8() { return *SkinsSelection::instance; }
    bool Shown(const std::string& path) {
        Object* object = engine_.GetScene().FindByPath(path);
        return object && object->ActiveInHierarchy();
    }
    std::string Label(const std::string& selectButton) {
        Object* object = engine_.GetScene().Find(selectButton);
        return object ? object->GetComponentInChildren<engine::Text>()->text : "(hidden)";
    }
    std::string CardOf(const std::string& card) {
        return engine_.GetScene().Find(card)->GetComponent<engine::Image>()->sprite.Name();
    }
    bool PanelShown() { return Page8().itemUnlockedPanel->ActiveSelf(); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> toasts;
        for (const std::string& line : log_.Sink().Texts(engine::LogLevel::Info)) {
            if (line.rfind("ShowToast msg=", 0) == 0) toasts.push_back(line);
        }
        return toasts;
    }
    // Back to the menu and on into Classic Easy 1, as a player goes from the skins page to play.
    void PlayFromTheSkinsPage() {
        for (const char* button : {"BackBtn", "ClassicLevelsBtn", "Mode_EasyBtn", "Level_1"}) Tap(button);
        RunSeconds(1);
    }

    AdManager* shell_ = nullptr;
};

TEST_F(SkinsPage, ItsCataloguesHoldWhatPlayDrawsFrom) {
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    auto* level = Ui().levelGenerator->GetComponent<_0_Quarrion::Scripts::LevelGenerator>();
    ASSERT_TRUE(player && level);
    SkinsSelection& page = Page8();
    EXPECT_EQ(page.totalPaddlesCount, static_cast<int>(player->paddleSprites.size()));
    EXPECT_EQ(page.totalBallsCount, static_cast<int>(player->ballSprites.size()));
    EXPECT_EQ(page.totalBricksCount, static_cast<int>(level->cellsPrefab.size()));
    // One row for paddles, balls and bricks each: the stated total, then the sizes of the cards,
    // select buttons, watch buttons and sprites. An item added to one list and forgotten in
    // another shows up as a size that differs from the total.
    for (auto [count, cards, selects, locks, sprites] :
         {std::tuple{page.totalPaddlesCount, page.paddlesList.size(), page.paddlesSelectBtnsList.size(),
                     page.paddlesWatchBtnsList.size(), page.paddleSprites.size()},
          std::tuple{page.totalBallsCount, page.ballsList.size(), page.ballsSelectBtnsList.size(),
                     page.ballsWatchBtnsList.size(), page.ballSprites.size()},
          std::tuple{page.totalBricksCount, page.bricksList.size(), page.bricksSelectBtnsList.size(),
                     page.bricksWatchBtnsList.size(), page.bricksSprites.size()}}) {
        // At least one item besides item 0 is needed, or there would be nothing to unlock.
        EXPECT_GT(count, 1);
        for (size_t n : {cards, selects, locks, sprites}) EXPECT_EQ(n, static_cast<size_t>(count));
    }
    // The stored choice is an index that both the page and play look up, so the order has to agree
    // as well as the length. Otherwise the player would pick one paddle and get another.
    for (size_t i = 0; i < player->paddleSprites.size(); ++i)
        EXPECT_EQ(page.paddleSprites[i].Name(), player->paddleSprites[i].Name());
    for (size_t i = 0; i < player->ballSprites.size(); ++i)
        EXPECT_EQ(page.ballSprites[i].Name(), player->ballSprites[i].Name());
    EXPECT_EQ(page.price, 350);
}

TEST_F(SkinsPage, AnItemSellsForExactlyItsPriceAndIsNeverPaidForTwice) {
    const std::string locked = "Canvas/SkinsPage/PaddleScrollView/Content/Paddle_1/Locked";
    // One diamond below the price of 350 must sell nothing, and exactly 350 must sell and leave 0.
    // Together the two steps pin the comparison at the price itself.
    GameEnums::DiamondsCount(349);
    Tap("Paddle_1_BuyBtn");
    EXPECT_EQ(GameEnums::DiamondsCount(), 349);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Shown(locked));

    GameEnums::DiamondsCount(350);
    Tap("Paddle_1_BuyBtn");
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_EQ(Ui().totalDiamondsText->text, "0");
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Page8().itemPaddleImg->GetObject().ActiveSelf());
    EXPECT_FALSE(Page8().itemBallImg->GetObject().ActiveSelf());
    EXPECT_EQ(Page8().itemPaddleImg->sprite.Name(), "paddle_1");
    Tap("ItemUnlocked_CloseBtn");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Shown(locked));
    EXPECT_EQ(Label("Paddle_1_SelectBtn"), "SELECT");

    GameEnums::DiamondsCount(700);
    // Called directly, as the purchase has taken the locked cover away. The 700 diamonds would pay
    // the price twice over, so a second sale could not be refused for lack of money and would show
    // as 350.
    Page8().BuyWithDiamonds(1);
    EXPECT_EQ(GameEnums::DiamondsCount(), 700) << "an item owned is not sold again";
    EXPECT_FALSE(PanelShown());
}

// The diamonds and the unlock they pay for go to the store in one commit.
TEST_F(SkinsPage, AnItemIsPaidAndUnlockedInOneCommit) {
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    GameEnums::DiamondsCount(350);
    store.Forget();
    Tap("Paddle_1_BuyBtn");
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_TRUE(store.OneCommitWrote({"DiamondsCount", "PaddlesUnlocked_1"}));
}

// A price the diamonds cannot pay is dimmed; a press on it charges nothing and shakes the button,
// which comes to rest where it was. With the diamonds there it looks whole again.
TEST_F(SkinsPage, APriceTheDiamondsCannotPayIsDimmedAndAPressOnItShakes) {
    GameEnums::DiamondsCount(349);
    // The price's look follows the diamonds on a frame, not at the moment they are set, so one
    // frame is needed before the colour is read.
    engine_.RunFrames(1);
    Object& buy = *engine_.GetScene().Find("Paddle_1_BuyBtn");
    auto* price = buy.GetComponent<_0_Quarrion::Scripts::BoosterPrice>();
    ASSERT_NE(price, nullptr);
    // A reference and not a copy: the last check reads the same variable and has to see the colour
    // as it is then.
    const engine::Color& look = buy.GetComponent<engine::Image>()->color;
    EXPECT_TRUE(look == price->dimmed);
    const engine::Vec3 home = buy.GetTransform().LocalPosition();
    std::optional<engine::UiNode> node = engine::UiLayout::Locate(buy);
    const engine::Vec2 at = node->canvas->CanvasToScreen(node->CanvasBounds().Center());
    // The touch is made by hand and not with Tap, so the test chooses when to look: four frames
    // after the release, while the button is away from its place.
    engine::Input::InjectTouchDown(0, at);
    engine_.RunFrames(1);
    engine::Input::InjectTouchUp(0, at);
    engine_.RunFrames(4);
    EXPECT_NE(buy.GetTransform().LocalPosition().x, home.x) << "shaking";
    EXPECT_EQ(GameEnums::DiamondsCount(), 349);
    EXPECT_FALSE(PanelShown());
    RunSeconds(1);
    // Compared exactly, because a button that came to rest a little off would wander further with
    // each press.
    EXPECT_EQ(buy.GetTransform().LocalPosition(), home);
    GameEnums::DiamondsCount(350);
    engine_.RunFrames(1);
    EXPECT_TRUE(look == (engine::Color{1, 1, 1, 1}));
}

TEST_F(SkinsPage, SelectingRelabelsTheTabAndALockedItemIsNeverSelected) {
    EXPECT_EQ(Label("Paddle_0_SelectBtn"), "SELECTED");
    GameEnums::DiamondsCount(350);
    Tap("Paddle_2_BuyBtn");
    Tap("ItemUnlocked_CloseBtn");
    Tap("Paddle_2_SelectBtn");
    EXPECT_EQ(engine::Prefs::Active().GetInt("SelectedPaddle", -1), 2);
    EXPECT_EQ(Label("Paddle_2_SelectBtn"), "SELECTED");
    EXPECT_EQ(Label("Paddle_0_SelectBtn"), "SELECT");
    EXPECT_EQ(CardOf("Paddle_2"), "panel_card_selected");
    EXPECT_EQ(CardOf("Paddle_0"), "panel_card");
    // Called directly for an item that is still locked. The stored choice must stay at 2, so the
    // check belongs to the method and does not rest on the button being hidden.
    Page8().SelectBtnClicked(3);  // locked
    EXPECT_EQ(engine::Prefs::Active().GetInt("SelectedPaddle", -1), 2);
    Tap("BallsBtn");
    EXPECT_EQ(Label("Ball_0_SelectBtn"), "SELECTED");
    EXPECT_FALSE(Page8().ballsBtn->interactable) << "the tab on show";
    EXPECT_TRUE(Page8().paddleBtn->interactable);
}

// A video's unlock is stored the moment the video ends; the panel follows 0.5 s of game time later
// on whatever tab is then on show, and only if the page still shows.
TEST_F(SkinsPage, AVideoUnlockIsStoredAtOnceAndAnnouncedHalfASecondLaterOnTheTabThenShown) {
    Tap("Paddle_2_VideoBtn");
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"ShowToast msg=Reward Granted"})
        << "the page's own video unlock, once: no second way answers the button";
    EXPECT_EQ(engine::Prefs::Active().GetInt("PaddlesUnlocked_2", 0), 1);
    Tap("BallsBtn");
    EXPECT_FALSE(PanelShown());
    RunSeconds(0.6);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Page8().itemPaddleImg->sprite.Name(), "paddle_2");
    EXPECT_TRUE(Page8().itemPaddleImg->GetObject().ActiveSelf());
    EXPECT_EQ(Page8().myskin, SkinsSelection::Skin::ball);
    Tap("ItemUnlocked_CloseBtn");
    Tap("PaddleBtn");
    EXPECT_EQ(Label("Paddle_2_SelectBtn"), "SELECT");
}

// Every locked item's video button asks for one video and unlocks exactly its own item; a skipped
// video unlocks nothing.
TEST_F(SkinsPage, EachVideoButtonUnlocksItsOwnItem) {
    const std::vector<std::tuple<const char*, const char*, const char*, int>> kinds = {
        {"PaddleBtn", "Paddle_", "PaddlesUnlocked_", Page8().totalPaddlesCount},
        {"BallsBtn", "Ball_", "BallsUnlocked_", Page8().totalBallsCount},
        {"BricksBtn", "Brick_", "BricksUnlocked_", Page8().totalBricksCount}};
    for (const auto& [tab, item, key, count] : kinds) {
        Tap(tab);
        for (int i = 1; i < count; ++i) {
            const std::string button = item + std::to_string(i) + "_VideoBtn";
            Object* found = engine_.GetScene().Find(button);
            ASSERT_NE(found, nullptr) << button;
            auto* press = found->GetComponent<engine::Button>();  // further down the list than the view
            press->Click();
            shell_->VideoWatchedSuccessfully(false);
            EXPECT_EQ(engine::Prefs::Active().GetInt(key + std::to_string(i), 0), 0) << button;
            press->Click();
            shell_->VideoWatchedSuccessfully(true);
            for (int other = 1; other < count; ++other) {
                EXPECT_EQ(engine::Prefs::Active().GetInt(key + std::to_string(other), 0), other <= i ? 1 : 0)
                    << button << " and item " << other;
            }
        }
    }
}

TEST_F(SkinsPage, APageLeftInsideTheWaitKeepsTheWatchedUnlock) {
    Tap("BricksBtn");
    Tap("Brick_3_VideoBtn");
    shell_->VideoWatchedSuccessfully(true);
    // Leaves the page inside the half second. The second that follows runs past the moment the
    // panel would have opened.
    Tap("BackBtn");
    EXPECT_EQ(VisiblePage(), PageSlot::Menu);
    RunSeconds(1);
    EXPECT_EQ(engine::Prefs::Active().GetInt("BricksUnlocked_3", 0), 1);
    // The shell greets the menu with its start popups; the player closes them and goes back.
    for (const char* popup : {"DailyBonus_CloseBtn", "MenuAd_CloseBtn"}) {
        // Each popup is looked for first, because it may not be up and Tap fails on a button that
        // is not on show.
        if (engine_.GetScene().Find(popup)) Tap(popup);
    }
    Tap("SkinsBtn");
    // The missed announcement is not made up for when the page opens again, yet the label below
    // shows the brick as owned.
    EXPECT_FALSE(PanelShown());
    Tap("BricksBtn");
    EXPECT_EQ(Label("Brick_3_SelectBtn"), "SELECT");
}

// Chosen in the menu, the skins are worn by the very next level, with no reload in between.
TEST_F(SkinsPage, TheNextLevelStartsWithTheChosenPaddleBallAndBricks) {
    for (const auto& [key, item] :
         {std::pair{"PaddlesUnlocked_3", 1}, {"BallsUnlocked_2", 1}, {"BricksUnlocked_1", 1}})
        engine::Prefs::Active().SetInt(key, item);
    // The items were unlocked behind the page's back by writing the preferences, so the page is
    // opened anew to pick them up before the taps on the select buttons.
    Ui().EnablePage(PageSlot::Skins);  // shown again, with the items bought
    engine_.RunFrames(1);
    Tap("Paddle_3_SelectBtn");
    Tap("BallsBtn");
    Tap("Ball_2_SelectBtn");
    Tap("BricksBtn");
    Tap("Brick_1_SelectBtn");
    PlayFromTheSkinsPage();
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    ASSERT_TRUE(player && _0_Quarrion::Scripts::LevelGenerator::Instance);
    EXPECT_EQ(player->GetObject().GetComponent<engine::SpriteRenderer>()->sprite.Name(), "paddle_3");
    ASSERT_GT(player->ballT->GetTransform().ChildCount(), 0);
    EXPECT_EQ(player->ballT->GetTransform()
                  .GetChild(0)
                  ->GetObject()
                  .GetComponent<engine::SpriteRenderer>()
                  ->sprite.Name(),
              "ball_2");
    // The balls waiting in the queue are dressed separately from the one on the paddle, so both
    // are checked.
    ASSERT_FALSE(player->queuedBalls.empty());
    ASSERT_TRUE(player->queuedBalls.front());
    EXPECT_EQ(player->queuedBalls.front()->GetComponent<engine::SpriteRenderer>()->sprite.Name(), "ball_2");
    auto& bricks = _0_Quarrion::Scripts::LevelGenerator::Instance->colorCellsList;
    ASSERT_FALSE(bricks.empty());
    EXPECT_EQ(bricks.front()->GetComponent<engine::SpriteRenderer>()->sprite.Name(), "brick_1");
    // The choices are all unlocked and inside their catalogues, so no error line about skins may
    // appear on the way into the level.
    for (const std::string& line : log_.Sink().Texts(engine::LogLevel::Error))
        EXPECT_EQ(line.find("skins:"), std::string::npos) << line;
}

TEST_F(SkinsPage, AStoredChoiceOutsideItsCatalogueWearsItemZeroWithOneErrorLine) {
    // Written straight into the preferences, since the page itself offers no item 17. It stands
    // for a choice that lies beyond the end of the paddle list.
    engine::Prefs::Active().SetInt("SelectedPaddle", 17);
    PlayFromTheSkinsPage();
    auto* player = _0_Quarrion::Scripts::PlayerController::Instance.Get();
    EXPECT_EQ(player->GetObject().GetComponent<engine::SpriteRenderer>()->sprite.Name(), "paddle_0");
    // The level must still be built in full; a bad choice of paddle may not stop the bricks.
    EXPECT_FALSE(_0_Quarrion::Scripts::LevelGenerator::Instance->colorCellsList.empty());
    int lines = 0;
    // The comparison adds 1 for each line that holds the text and 0 for the others.
    for (const std::string& line : log_.Sink().Texts(engine::LogLevel::Error))
        lines += line.find("\"SelectedPaddle\" is 17") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Storing 0 in place of 17 mends the choice, so the next level that reads it finds a valid
    // one.
    EXPECT_EQ(engine::Prefs::Active().GetInt("SelectedPaddle", -1), 0) << "item 0 is the choice now";
}

}  // namespace skins

namespace editor {

// At 540x960 the editor's canvas is 500 pixels square from x 20 and y 360 (counted from the bottom),
// ten pixels a cell; a finger draws on exactly the cell under it, and zoomed around a cell the view
// is the quarter of the picture about it, twenty pixels a cell.
TEST_F(InGameScene, AFingerOnTheEditorsCanvasDrawsOnTheCellUnderIt) {
    using _0_Quarrion::Scripts::LevelEditorPage;
    LevelEditorPage* page = LevelEditorPage::OnPage();
    ASSERT_NE(page, nullptr);
    page->OpenNew();
    engine_.RunFrames(1);
    ASSERT_EQ(VisiblePage(), PageSlot::LevelEditor);
    const engine::Color red{1, 0, 0, 1};
    LevelEditorPage::Editor().ChooseColour(red);
    auto touch = [&](std::vector<engine::Vec2> path) {
        engine::Input::InjectTouchDown(1, path.front());
        engine_.RunFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            engine::Input::InjectTouchMove(1, path[i]);
            engine_.RunFrames(1);
        }
        engine::Input::InjectTouchUp(1, path.back());
        engine_.RunFrames(1);
    };
    auto drawn = [&] {
        std::set<std::pair<int, int>> cells;
        const engine::Picture& picture = LevelEditorPage::Editor().Canvas();
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y)
                if (picture.GetPixel(x, y) == red) cells.emplace(x, y);
        return cells;
    };
    touch({{20.5f, 360.5f}});
    touch({{519.5f, 859.5f}});
    touch({{59.5f, 430.5f}});
    EXPECT_EQ(drawn(), (std::set<std::pair<int, int>>{{0, 0}, {49, 49}, {3, 7}}));
    touch({{25, 465}, {48, 466}, {75, 469}});
    EXPECT_EQ(drawn().size(), 9u) << "the drag drew cells 0 to 5 of row 10";
    EXPECT_TRUE(drawn().count({5, 10}));
    EXPECT_TRUE(LevelEditorPage::Editor().Undo());
    EXPECT_EQ(drawn().size(), 3u) << "the drag was one step";

    page->ToggleZoom();
    touch({{325, 665}});
    EXPECT_EQ(drawn().size(), 3u) << "the touch that chooses where to zoom draws nothing";
    touch({{20.5f, 360.5f}});
    touch({{519.5f, 859.5f}});
    EXPECT_TRUE(drawn().count({18, 18})) << "the view's corner, cell (30, 30) less half of 25";
    EXPECT_TRUE(drawn().count({42, 42}));
    page->ToggleZoom();
    touch({{519.5f, 859.5f}});
    EXPECT_EQ(drawn().size(), 5u) << "the whole picture again";
}

// A finger still down when the page goes (a back gesture, a call) leaves a whole stroke to undo.
TEST_F(InGameScene, LeavingTheEditorMidStrokeEndsTheStroke) {
    using _0_Quarrion::Scripts::LevelEditorPage;
    LevelEditorPage::OnPage()->OpenNew();
    engine_.RunFrames(1);
    engine::Input::InjectTouchDown(1, {25, 365});
    engine_.RunFrames(1);
    engine::Input::InjectTouchMove(1, {95, 365});
    engine_.RunFrames(1);
    ASSERT_TRUE(LevelEditorPage::Editor().Drawing());
    Ui().EnablePage(PageSlot::MyLevels);
    engine_.RunFrames(1);
    EXPECT_FALSE(LevelEditorPage::Editor().Drawing());
    EXPECT_TRUE(LevelEditorPage::Editor().Undo());
    EXPECT_EQ(LevelEditorPage::Editor().Canvas(), engine::Picture(50, 50));
    engine::Input::InjectTouchUp(1, {95, 365});
    engine_.RunFrames(1);
}

// The canvas draws each cell as the chosen brick skin draws a small brick.
TEST_F(InGameScene, TheEditorsCellsLookLikeTheChosenBricks) {
    using _0_Quarrion::Scripts::LevelEditorPage;
    LevelEditorPage* page = LevelEditorPage::OnPage();
    for (int skin : {0, 1, 3}) {
        engine::Prefs::Active().SetInt("SelectedBrick", skin);
        page->OpenNew();
        const std::string brick = "Cell_" + std::to_string(skin);
        const nlohmann::json& look = engine::TemplateLibrary::Instance().Get(brick)->Root()["components"][0];
        ASSERT_EQ(look["type"], "SpriteRenderer");
        EXPECT_EQ(page->canvas->CellLook(), look["smallPattern"].get<std::vector<std::string>>()) << brick;
    }
}

}  // namespace editor
