/*
 * Checks the brick templates of the skins and the BrickFactory that makes copies of them. Each
 * skin is first instantiated from its template and its parts inspected; then the same brick is
 * made through the factory and compared with the template's copy field by field, so the template
 * stays the reference for what a brick is. The last test hands the factory a template with a child
 * object, which has to be copied whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/BrickFactory.h"
#include "game/level/Cell.h"
#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts {
namespace {

class CellTemplates : public ::testing::TestWithParam<int> {
protected:
    // Returns a reference, which cannot be null, so a missing template throws and names the skin
    // in the failure.
    const engine::Template& Skin() const {
        const engine::Template* found =
            engine::TemplateLibrary::Instance().Get("Cell_" + std::to_string(GetParam()));
        if (!found) throw std::runtime_error("no brick template for skin " + std::to_string(GetParam()));
        return *found;
    }

    // Declared before the engine, so it is set up first and torn down last, after the engine and
    // its scene are gone.
    engine::testing::ScopedAssetRoot assets_;
    engine::Engine engine_;
};

TEST_P(CellTemplates, EachSkinIsACachedSpriteWithABoxAndACellPointingAtBoth) {
    engine::Object& brick = Skin().Instantiate(engine_.GetScene(), {4, 5, 0}, 0);

    const auto* renderer = brick.GetComponent<engine::SpriteRenderer>();
    const auto* collider = brick.GetComponent<engine::BoxCollider2D>();
    const auto* cell = brick.GetComponent<Cell>();
    // An ASSERT, because the lines below dereference all three pointers.
    ASSERT_TRUE(renderer && collider && cell);
    EXPECT_EQ(renderer->sprite.Name(), "brick_" + std::to_string(GetParam()));
    // Bricks touch: each is as wide as the game scene's brick spacing (cellSpace 0.8).
    EXPECT_EQ(renderer->size, (engine::Vec2{0.8f, 0.8f}));
    EXPECT_TRUE(renderer->cached);
    EXPECT_EQ(collider->Size(), (engine::Vec2{0.8f, 0.8f}));
    // The Cell must point at the parts of this copy; a reference left on another brick would
    // change the wrong one.
    EXPECT_TRUE(cell->_renderer == renderer);
    EXPECT_TRUE(cell->collider == collider);
    EXPECT_EQ(brick.Tag(), "Untagged");
    EXPECT_EQ(brick.Layer(), 0);
}

TEST_P(CellTemplates, FactoryCopiesMatchTemplateCopies) {
    engine::Object& expected = Skin().Instantiate(engine_.GetScene(), {4, 5, 0}, 0);
    BrickFactory factory(engine_.GetScene(), Skin());
    // If the factory fell back to the template here, the comparison below would only set the
    // template against itself.
    ASSERT_TRUE(factory.CopiesInCode());
    Cell& made = factory.Make({4, 5, 0});
    const engine::Object& copy = made.GetObject();

    EXPECT_EQ(copy.Name(), expected.Name());
    EXPECT_EQ(copy.Tag(), expected.Tag());
    EXPECT_EQ(copy.Layer(), expected.Layer());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().Position(), expected.GetTransform().Position());
    EXPECT_EQ(copy.GetTransform().LocalScale(), expected.GetTransform().LocalScale());
    // The checks below cover the known parts only. The count makes this test fail when a template
    // gains a component that the factory's copy lacks.
    ASSERT_EQ(copy.Components().size(), expected.Components().size());
    const auto& r = *made._renderer;
    const auto& rx = *expected.GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(r.sprite == rx.sprite);
    EXPECT_EQ(r.size, rx.size);
    EXPECT_EQ(r.color, rx.color);
    EXPECT_EQ(r.sortingOrder, rx.sortingOrder);
    EXPECT_EQ(r.cached, rx.cached);
    EXPECT_TRUE(r.IsActiveAndEnabled());
    const auto& c = *made.collider;
    const auto& cx = *expected.GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(c.Size(), cx.Size());
    EXPECT_EQ(c.Offset(), cx.Offset());
    EXPECT_EQ(c.IsTrigger(), cx.IsTrigger());
    EXPECT_EQ(c.Friction(), cx.Friction());
    EXPECT_EQ(c.Restitution(), cx.Restitution());
    EXPECT_TRUE(c.IsActiveAndEnabled());
    EXPECT_EQ(&made._renderer->GetObject(), &copy) << "the Cell points at its own brick's parts";
}

// Range leaves out its end, so the skins are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Skins, CellTemplates, ::testing::Range(0, 4));

TEST(CellTemplateFactory, TemplatesBeyondAPlainBrickAreCopiedWhole) {
    engine::Engine engine;
    // The three components are those of a plain brick; the child "Shine" is what takes this
    // template beyond one, and it must turn up in the copy.
    const engine::Template& shiny = engine::TemplateLibrary::Instance().Add("ShinyCell", R"({
        "name": "Cell", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                                       {"type": "Cell", "_renderer": ".", "collider": "."}],
        "children": [{"name": "Shine", "components": [{"type": "SpriteRenderer"}]}]})"_json);
    BrickFactory factory(engine.GetScene(), shiny);
    EXPECT_FALSE(factory.CopiesInCode());
    Cell& made = factory.Make({1, 2, 0});
    EXPECT_EQ(made.GetTransform().ChildCount(), 1);
    EXPECT_EQ(made.GetTransform().Position(), (engine::Vec3{1, 2, 0}));
    EXPECT_TRUE(made._renderer && made.collider);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts
