/*
 * Checks what a press on a button runs, both for buttons read from scene JSON and for ones made in
 * code. Load places buttons under a canvas, beside an object named UI that holds a Dispatcher; an
 * onClick entry names a target, a method and an argument, and the Dispatcher lists the calls it
 * receives. Buttons made with MakeButton are followed through the pressed list of the shared UI
 * scene instead. A bad binding throws LoadError, except an argument refused by its method's own
 * check, which is logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stands in for the game's page manager: records each dispatched name with the selection seen.
class Dispatcher : public Component {
public:
    // Kept in the order of the calls; tests also push into it from listeners, so it shows how
    // bindings and listeners follow one another.
    std::vector<std::string> calls;
    void OnButtonClickEvents(std::string name) {
        // Read during the call, so the text proves that the button was selected before its binding
        // ran; nothing selected gives "none".
        Object* selected = EventSystem::Current()->CurrentSelected();
        calls.push_back(name + " selected=" + (selected ? selected->Name() : "none"));
    }
    void AddStars(int amount) { calls.push_back("stars+" + std::to_string(amount)); }
    void Pay(int amount) { calls.push_back("pay+" + std::to_string(amount)); }
};

// Names the holder, so a test sees the check is handed the object whose binding it is.
std::string CheckPay(const int& amount, const Object& holder) {
    // An empty string accepts the argument. Other text refuses it and becomes the end of the
    // logged line, as in "-3 is below 0 on BadBtn".
    return amount < 0 ? std::to_string(amount) + " is below 0 on " + holder.Name() : std::string();
}

// Initialising this constant registers the type before the tests run, under the names the scene
// JSON uses. Pay is the one method given a check of its argument.
const bool kRegistered = RegisterComponent<Dispatcher>("TestDispatcher", [](auto& d) {
    d.Method("OnButtonClickEvents", &Dispatcher::OnButtonClickEvents)
        .Method("AddStars", &Dispatcher::AddStars)
        .Method("Pay", &Dispatcher::Pay, &CheckPay);
});

// Sits on the button's own object to show that a press also reaches the object's other pointer
// listeners.
class PressRecorder : public Component, public PointerListener {
public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
};

class ButtonTest : public testing::UiScene {
protected:
    // The text is spliced into a JSON list, so several buttons can be passed joined by commas. UI
    // comes first, which lets tests reach the Dispatcher through roots[0].
    std::vector<Object*> Load(const std::string& buttonJson) {
        return SceneLoader::LoadScene(engine.GetScene(),
                                      nlohmann::json::parse(R"({"objects": [
            {"name": "UI", "components": [{"type": "TestDispatcher"}]},
            {"name": "Menu", "components": [{"type": "Canvas"}], "children": [)" +
                                                            buttonJson + "]}]}"),
                                      "assets/scenes/Menu.json");
    }
    std::string ErrorOf(const std::string& buttonJson) {
        try {
            Load(buttonJson);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "no error";
    }
    // The bindings go in as raw JSON, so a test can pass a malformed value. Buttons are 300 units
    // wide, so two placed at x -300 and 300 stand clear of each other.
    static std::string ButtonJson(const std::string& name, const std::string& bindings, int x = 0) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0], "components": [{"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"},
                   {"type": "Button", "onClick": )" +
               bindings + "}]}";
    }
};

TEST_F(ButtonTest, APressRunsTheAuthoredBindingWithTheButtonSelected) {
    auto roots = Load(ButtonJson("PauseBtn", R"([{"target": "UI", "method": "OnButtonClickEvents",
                                                   "argument": "PauseBtn"},
                                                  {"target": "UI", "method": "AddStars", "argument": 3}])",
                                 -300) +
                      "," +
                      ButtonJson("LC_NextBtn", R"([{"target": "UI", "method": "OnButtonClickEvents",
                                                          "argument": "LC_NextBtn"}])",
                                 300));
    auto* dispatcher = roots[0]->GetComponent<Dispatcher>();
    Tap({-300, 0});
    Tap({300, 0});
    // PauseBtn has two bindings, and they run in the order listed.
    EXPECT_THAT(dispatcher->calls,
                ElementsAre("PauseBtn selected=PauseBtn", "stars+3", "LC_NextBtn selected=LC_NextBtn"));
}

TEST_F(ButtonTest, BindingsRunBeforeListenersInTheOrderTheyWereAdded) {
    auto roots = Load(ButtonJson("Btn", R"([{"target": "UI", "method": "AddStars", "argument": 1}])"));
    auto* dispatcher = roots[0]->GetComponent<Dispatcher>();
    Button* button = engine.GetScene().Find("Btn")->GetComponent<Button>();
    button->AddListener([&] { dispatcher->calls.push_back("first"); });
    // AddListener returns a number that RemoveListener takes; removing the middle listener must
    // leave the other two in their order.
    const int second = button->AddListener([&] { dispatcher->calls.push_back("second"); });
    button->AddListener([&] { dispatcher->calls.push_back("third"); });
    button->RemoveListener(second);
    Tap({0, 0});
    EXPECT_THAT(dispatcher->calls, ElementsAre("stars+1", "first", "third"));
    // Clears the listeners added in code but not the authored binding, so the second tap adds just
    // "stars+1".
    button->RemoveAllListeners();
    Tap({0, 0});
    EXPECT_THAT(dispatcher->calls, ElementsAre("stars+1", "first", "third", "stars+1"));
}

// A refused argument is one error line naming the file, the button, the method and the value; its
// press does nothing, and the rest of the scene loads and plays.
TEST_F(ButtonTest, AnArgumentItsMethodRefusesBindsAPressThatDoesNothing) {
    // Opened before the load, since the refusal is logged while the scene loads, not at the press.
    ScopedLogCapture capture;
    auto roots =
        Load(ButtonJson("BadBtn", R"([{"target": "UI", "method": "Pay", "argument": -3}])", -300) + "," +
             ButtonJson("GoodBtn", R"([{"target": "UI", "method": "Pay", "argument": 4}])", 300));
    EXPECT_THAT(
        capture.Sink().Texts(LogLevel::Error),
        ElementsAre("assets/scenes/Menu.json: Menu/BadBtn: TestDispatcher.Pay: -3 is below 0 on BadBtn"));
    auto* dispatcher = roots[0]->GetComponent<Dispatcher>();
    Tap({-300, 0});
    Tap({300, 0});
    EXPECT_THAT(dispatcher->calls, ElementsAre("pay+4"));
}

struct BadBinding {
    const char* bindings;
    const char* expected;
};

// Names the case in GoogleTest's output by what follows the first ": ", or by the whole text when
// there is none.
void PrintTo(const BadBinding& c, std::ostream* os) {
    const std::string expected = c.expected;
    *os << expected.substr(expected.find(": ") == std::string::npos ? 0 : expected.find(": ") + 2);
}

class ButtonBindingErrorTest : public ButtonTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(ButtonBindingErrorTest, NamesTheFileTheButtonAndTheProblem) {
    const std::string error = ErrorOf(ButtonJson("PlayBtn", GetParam().bindings));
    EXPECT_THAT(error, HasSubstr("assets/scenes/Menu.json: Menu/PlayBtn: Button.onClick"));
    EXPECT_THAT(error, HasSubstr(GetParam().expected));
}

// In the Ball case the method exists on UI, but the component key narrows the search to a type UI
// does not have. The last case gives an object where onClick takes a list.
INSTANTIATE_TEST_SUITE_P(
    Bindings, ButtonBindingErrorTest,
    ::testing::Values(
        BadBinding{R"([{"target": "Nowhere", "method": "AddStars"}])", "no object at path \"Nowhere\""},
        BadBinding{R"([{"target": "UI", "method": "Fly"}])", "\"UI\" has no component with a method \"Fly\""},
        BadBinding{R"([{"target": "UI", "method": "AddStars", "argument": "many"}])",
                   "AddStars expects an argument"},
        BadBinding{R"([{"target": "UI", "method": "AddStars", "component": "Ball"}])",
                   "has no Ball with a method"},
        BadBinding{R"([{"method": "AddStars"}])", "needs \"target\""},
        BadBinding{R"([{"target": "UI", "method": "AddStars", "args": 1}])", "unknown key \"args\""},
        BadBinding{R"({"target": "UI"})", "expected a list"}));

TEST_F(ButtonTest, PressByObjectRunsTheSameCallsAndEffectsAsAFinger) {
    Button& button = MakeButton("SpinWheel", nullptr, {0, 0});
    PressRecorder& effect = button.GetObject().AddComponent<PressRecorder>();
    // Press takes the object itself, with no screen position, yet must send down and up, run the
    // click and move the selection as a tap does.
    EXPECT_TRUE(events.Press(button.GetObject()));
    EXPECT_THAT(pressed, ElementsAre("SpinWheel"));
    EXPECT_THAT(effect.events, ElementsAre("down", "up"));
    EXPECT_EQ(events.CurrentSelected(), &button.GetObject());

    Tap({0, 0});
    EXPECT_THAT(effect.events, ElementsAre("down", "up", "down", "up"));
    EXPECT_TRUE(events.PressNamed(engine.GetScene(), "SpinWheel"));
    // One press by object, one tap and one press by name.
    EXPECT_EQ(pressed.size(), 3u);
}

TEST_F(ButtonTest, PressByObjectRefusesWhatAFingerCouldNotPress) {
    Button& locked = MakeButton("Locked", nullptr, {0, 0});
    locked.interactable = false;
    Button& hidden = MakeButton("Hidden", nullptr, {0, 300});
    hidden.GetObject().SetActive(false);
    Button& off = MakeButton("Off", nullptr, {0, -300});
    off.SetEnabled(false);
    Object& plain = Panel("Plain", nullptr, {0, 600}, {10, 10}).GetObject();
    // Four reasons for refusal: not interactable, inactive object, switched-off button, and an
    // object with no button at all. The failure text names the object concerned.
    for (Object* object : {&locked.GetObject(), &hidden.GetObject(), &off.GetObject(), &plain}) {
        EXPECT_FALSE(events.Press(*object)) << object->Name();
    }
    EXPECT_FALSE(events.PressNamed(engine.GetScene(), "Hidden"));
    EXPECT_FALSE(events.PressNamed(engine.GetScene(), "NoSuchButton"));
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(events.CurrentSelected(), nullptr);
}

TEST_F(ButtonTest, TheTargetGraphicShowsPressedAndDisabledTints) {
    StartDrawing();
    Button& button = MakeButton("B", nullptr, {0, 0});
    Image& image = *button.GetObject().GetComponent<Image>();
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.disabledColor = {1, 1, 1, 0.25f};
    Down({0, 0});
    engine.RunFrames(1);  // the tint follows at the next layout pass
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), button.pressedColor);
    Up({0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(image.StateTint(), button.normalColor);

    button.interactable = false;
    engine.RunFrames(1);
    EXPECT_EQ(image.StateTint(), button.disabledColor);
    // The tint's alpha carries through to the colour the image is drawn with.
    EXPECT_FLOAT_EQ(image.DrawColor().a, 0.25f);
    Down({0, 0});
    EXPECT_FALSE(button.IsPressed());
    Up({0, 0});

    button.interactable = true;
    Down({0, 0});
    button.SetEnabled(false);  // a switched-off button shows its normal colours
    // No frame runs in between: switching the button off must restore the tint and drop the press
    // at once, without waiting for a layout pass.
    EXPECT_EQ(image.StateTint(), button.normalColor);
    EXPECT_FALSE(button.IsPressed());
}

// A finger on a switched-on button that is not interactable (a locked level) is told "not now":
// the refused listeners run and the press does not; a switched-off button hears nothing.
TEST_F(ButtonTest, APressOnAButtonThatIsNotInteractableRunsItsRefusedListenersOnly) {
    Button& button = MakeButton("Locked", nullptr, {0, 0});
    int refused = 0;
    button.AddRefusedListener([&] { ++refused; });
    button.interactable = false;
    Tap({0, 0});
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(pressed.empty());
    button.interactable = true;
    Tap({0, 0});
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(pressed.size(), 1u);
    // With both states set the switched-off one wins; were the refused listeners still run, the
    // count would reach 2.
    button.interactable = false;
    button.SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(refused, 1);
}

}  // namespace
}  // namespace engine
