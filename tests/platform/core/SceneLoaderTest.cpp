/*
 * Loads scenes from JSON text and checks both the objects that come out and the exact messages for
 * content that is wrong. Linker and HookRecorder are the components the scenes name by type; their
 * fields and references are filled in from the JSON. ErrorOf turns a failed load into its message,
 * which most of the error tests compare, and the scene must then hold no objects. The later tests
 * add templates to the shared library first and then load scenes that copy them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"

namespace {

// Has one field of each kind the tests need: a reference to an object, a reference to a component,
// a colour and a list.
class Linker : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<test::HookRecorder> recorder;
    engine::Color tint;
    std::vector<int> numbers;
};

// The registration runs while the program's globals are set up, before any test starts; the
// constant exists only to give the call a place. The names given here are the keys the JSON must
// use.
const bool kRegistered = engine::RegisterComponent<Linker>("Linker", [](auto& d) {
    d.Field("target", &Linker::target)
        .Field("recorder", &Linker::recorder)
        .Field("tint", &Linker::tint)
        .Field("numbers", &Linker::numbers);
});

class SceneLoaderTest : public ::testing::Test {
protected:
    // The file name is only a label for messages, as the content comes from the text. A text that
    // is not valid JSON throws a different exception, which is not caught here, so a typing
    // mistake in a test does not pass for a load error.
    std::string ErrorOf(const std::string& text) {
        try {
            engine::SceneLoader::LoadScene(engine_.GetScene(), nlohmann::json::parse(text),
                                           "assets/scenes/T.json");
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "no error";
    }
    engine::Engine engine_;
};

TEST_F(SceneLoaderTest, FieldsAndForwardReferencesResolveByPath) {
    // A names B/Inner before B appears in the list, so references can be resolved only once all
    // objects exist. Both fields hold the same path, and the type of the field decides whether the
    // object or its HookRecorder is taken. Inner is switched off, which must not hide it.
    auto roots = engine::SceneLoader::LoadScene(engine_.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Linker", "target": "B/Inner", "recorder": "B/Inner",
                                       "tint": "#FF800080", "numbers": [1, 2, 3]}]},
        {"name": "B", "position": [1, 2], "children": [
            {"name": "Inner", "tag": "Cell", "layer": 8, "active": false, "components": [{"type": "HookRecorder"}]}]}
    ]})"),
                                                "t.json");
    auto* linker = roots[0]->GetComponent<Linker>();
    ASSERT_TRUE(linker->target);
    EXPECT_EQ(linker->target->Path(), "B/Inner");
    EXPECT_EQ(linker->target->Layer(), 8);
    EXPECT_FALSE(linker->target->ActiveSelf());
    EXPECT_TRUE(linker->recorder);
    // The digits are read in pairs, red first: in #FF800080 green is the second pair, 80, which is
    // 128 of 255.
    EXPECT_FLOAT_EQ(linker->tint.g, 128.0f / 255.0f);
    EXPECT_EQ(linker->numbers, (std::vector<int>{1, 2, 3}));
}

struct BadContent {
    const char* json;
    const char* expected;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter. The file
// name, the same in these cases, is dropped: "assets/scenes/T.json: P: layer: must be 0..31" shows
// as "P: layer: must be 0..31". A text without ": " is shown whole.
void PrintTo(const BadContent& c, std::ostream* os) {
    const std::string expected = c.expected;
    *os << expected.substr(expected.find(": ") == std::string::npos ? 0 : expected.find(": ") + 2);
}

class SceneLoaderErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(SceneLoaderErrorTest, NamesTheFileTheObjectPathAndTheProblem) {
    // The whole message is compared, so changing the wording of an error means changing it here
    // too.
    EXPECT_EQ(ErrorOf(GetParam().json), GetParam().expected);
    EXPECT_EQ(engine_.GetScene().ObjectCount(), 0u) << "a failed load leaves nothing half-built";
}

// The large numbers are chosen for how they would fail unnoticed. 4294967304 is 2 to the power 32
// plus 8, so cut to 32 bits it would become the valid layer 8. 1e300 and 1e39 are fine as doubles
// but lie above the largest float, about 3.4e38, and would turn into infinity. Layer 40 fits an
// integer and fails only the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrorTest,
    ::testing::Values(
        BadContent{
            R"({"objects": [{"name": "P", "children": [{"name": "Q", "components": [{"type": "Nope"}]}]}]})",
            "assets/scenes/T.json: P/Q: components: unknown component type \"Nope\""},
        BadContent{R"({"objects": [{"name": "P", "components": [{"type": "Linker", "speed": 3}]}]})",
                   "assets/scenes/T.json: P: Linker.speed: unknown field \"speed\" of Linker"},
        BadContent{
            R"({"objects": [{"name": "P", "components": [{"type": "Linker", "target": "Missing/X"}]}]})",
            "assets/scenes/T.json: P: Linker.target: no object at path \"Missing/X\""},
        BadContent{
            R"({"objects": [{"name": "P", "components": [{"type": "Linker", "recorder": "P"}]}]})",
            "assets/scenes/T.json: P: Linker.recorder: object \"P\" has no component of the field's type"},
        BadContent{
            R"({"objects": [{"name": "P", "components": [{"type": "Linker", "tint": "red"}]}]})",
            "assets/scenes/T.json: P: Linker.tint: expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", "
            "got \"red\""},
        BadContent{R"({"objects": [{"name": "P", "layer": 40}]})",
                   "assets/scenes/T.json: P: layer: must be 0..31"},
        BadContent{R"({"objects": [{"name": "P", "colour": 1}]})",
                   "assets/scenes/T.json: unknown key \"colour\" in an object node"},
        BadContent{R"({"objects": [{"template": "NoSuchTemplate"}]})",
                   "assets/scenes/T.json: template: no template named \"NoSuchTemplate\" "
                   "(assets/templates/NoSuchTemplate.json)"},
        BadContent{R"({"things": []})", "assets/scenes/T.json: a scene file needs an \"objects\" list"},
        BadContent{R"({"objects": [{"name": "P", "layer": 4294967304}]})",
                   "assets/scenes/T.json: P: layer: expected an integer from -2147483648 to 2147483647, got "
                   "4294967304"},
        BadContent{R"({"objects": [{"name": "P", "rotation": 1e300}]})",
                   "assets/scenes/T.json: P: rotation: expected a number within range, got 1e+300"},
        BadContent{R"({"objects": [{"name": "P", "position": [1, 1e39]}]})",
                   "assets/scenes/T.json: P: position: expected a number within range, got 1e+39"}));

// `depth` nested lists around one number, as text: too deep for any recursive walk to survive.
std::string NestedLists(int depth) {
    // A depth of 3 gives [[[1]]].
    return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

TEST_F(SceneLoaderTest, ObjectsNestedPastTheLimitAreRefusedNamingTheFile) {
    std::string deep = R"({"name": "leaf"})";
    // Each round wraps the text so far in one more parent, so the leaf ends up 300 levels below
    // the outermost object, well past the limit of 64.
    for (int i = 0; i < 300; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    const std::string error = ErrorOf(R"({"objects": [)" + deep + "]}");
    // 22 is the length of the file name with its colon and space. The rest is searched and not
    // compared whole, as it may contain a long object path.
    EXPECT_EQ(error.substr(0, 22), "assets/scenes/T.json: ");
    EXPECT_NE(error.find("objects nest deeper than 64 levels"), std::string::npos) << error.substr(0, 200);
    EXPECT_EQ(engine_.GetScene().ObjectCount(), 0u);
}

TEST_F(SceneLoaderTest, AHugeOrDeeplyNestedBadValueIsQuotedShortInTheError) {
    const std::string deep =
        ErrorOf(R"({"objects": [{"name": "P", "components": [{"type": "Linker", "numbers": )" +
                NestedLists(200000) + "}]}]}");
    // The quoted value stops after three levels, however many there are, so neither the message
    // nor the work of making it grows with the input.
    EXPECT_EQ(deep,
              "assets/scenes/T.json: P: Linker.numbers: expected an integer from -2147483648 to "
              "2147483647, got [[[...]]]");
    const std::string wide =
        ErrorOf(R"({"objects": [{"name": "P", "components": [{"type": "Linker", "tint": ")" +
                std::string(100000, 'x') + R"("}]}]})");
    // The bound covers the whole message, file name and path included, so only a small part of the
    // 100,000 characters can be in it.
    EXPECT_LT(wide.size(), 300u);
}

TEST_F(SceneLoaderTest, TemplatesThatCopyThemselvesOrEachOtherAreRefused) {
    // The library is one shared instance, so the tests in this file add their templates under
    // names of their own. Adding a template that copies itself is not an error; the loop is found
    // when a copy is made.
    auto& templates = engine::TemplateLibrary::Instance();
    templates.Add("SelfCopy",
                  nlohmann::json::parse(R"({"name": "S", "children": [{"template": "SelfCopy"}]})"));
    templates.Add("CycleA", nlohmann::json::parse(R"({"name": "A", "children": [{"template": "CycleB"}]})"));
    templates.Add("CycleB", nlohmann::json::parse(R"({"name": "B", "children": [{"template": "CycleA"}]})"));

    EXPECT_EQ(ErrorOf(R"({"objects": [{"template": "SelfCopy"}]})"),
              "templates/SelfCopy: S: template: template \"SelfCopy\" contains a copy of itself "
              "(SelfCopy > SelfCopy)");
    // The loop closes inside CycleB, where CycleA is asked for again, so the message names that
    // template and the path A/B, then lists the whole chain.
    EXPECT_EQ(ErrorOf(R"({"objects": [{"template": "CycleA"}]})"),
              "templates/CycleB: A/B: template: template \"CycleA\" contains a copy of itself "
              "(CycleA > CycleB > CycleA)");
    EXPECT_EQ(engine_.GetScene().ObjectCount(), 0u);
    // Copying a template directly from code, with no scene file involved, must be refused as well.
    EXPECT_THROW(templates.Get("CycleB")->Instantiate(engine_.GetScene()), engine::LoadError);
}

TEST(ComponentMethods, BindsArgumentsAndRejectsUnknownMethodsAndBadArguments) {
    engine::Engine engine;
    auto& recorder = engine.GetScene().CreateObject("R").AddComponent<test::HookRecorder>();
    const engine::ComponentType* type = recorder.Type();
    ASSERT_NE(type, nullptr) << "components added in code know their registered type";
    // Binding checks the name and converts the argument, and returns a function that is then
    // called on the component. No frame has run, so updates was 0 and Add makes it 5.
    type->BindMethod("Add", 5, nullptr)(recorder);
    EXPECT_EQ(recorder.updates, 5);
    EXPECT_THROW(type->BindMethod("Jump", nullptr, nullptr), engine::LoadError);
    // The throw comes from binding alone: nothing is called on a component, so a wrong argument
    // shows up before the method would be used.
    EXPECT_THROW(type->BindMethod("Add", "five", nullptr), engine::LoadError);
}

}  // namespace

namespace {

TEST_F(SceneLoaderTest, TemplateCopiesInASceneMayReferToLaterObjectsFromTheSceneRoot) {
    // The leading slash makes /Later/Leaf start at the scene root, while Self, without one, is
    // looked up inside the copy. Later does not exist yet when the copy is made, so its reference
    // has to wait for the rest of the scene.
    engine::TemplateLibrary::Instance().Add("Pointer", nlohmann::json::parse(R"(
        {"name": "Pointer", "components": [{"type": "Linker", "target": "/Later/Leaf", "recorder": "Self"}],
         "children": [{"name": "Self", "components": [{"type": "HookRecorder"}]}]})"));
    auto roots = engine::SceneLoader::LoadScene(engine_.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"template": "Pointer", "name": "Copy"},
        {"name": "Later", "children": [{"name": "Leaf"}]}]})"),
                                                "t.json");
    auto* linker = roots[0]->GetComponent<Linker>();
    ASSERT_TRUE(linker->target);
    EXPECT_EQ(linker->target->Path(), "Later/Leaf");
    // The scene renames the copy from Pointer to Copy, and its own child is then found under the
    // new name.
    EXPECT_EQ(&linker->recorder->GetObject(), engine_.GetScene().FindByPath("Copy/Self"));
}

}  // namespace

namespace {

TEST_F(SceneLoaderTest, ATemplateCopyCanSetFieldsOfItsOwnComponents) {
    engine::TemplateLibrary::Instance().Add("Probe", nlohmann::json::parse(R"(
        {"name": "Probe", "components": [{"type": "HookRecorder", "label": "template"}]})"));
    auto roots = engine::SceneLoader::LoadScene(engine_.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"template": "Probe", "components": [{"type": "HookRecorder", "label": "copy", "enabled": false},
                                             {"type": "Linker", "numbers": [7]}]}]})"),
                                                "t.json");
    auto recorders = roots[0]->GetComponents<test::HookRecorder>();
    ASSERT_EQ(recorders.size(), 1u);
    EXPECT_EQ(recorders[0]->label, "copy");
    EXPECT_FALSE(recorders[0]->Enabled());
    ASSERT_NE(roots[0]->GetComponent<Linker>(), nullptr) << "a type the copy lacks is added";
}

}  // namespace
