/*
 * Makes bricks for a scene out of one template. The constructor builds a prototype object and
 * inspects it: if it is a plain brick, Make copies it in code, part by part; otherwise each brick
 * goes through the template's own Instantiate. The prototype stays in the scene as the source of
 * the copies until the destructor removes it, so the scene must outlive the factory.
 */
#include "game/level/BrickFactory.h"

#include <stdexcept>
#include <typeinfo>

#include "game/level/Cell.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts {
namespace {

// Only the fields listed here reach a brick copied in code. A renderer field that a template sets
// but this list lacks would silently keep its default on those bricks.
void CopyRenderer(const engine::SpriteRenderer& from, engine::SpriteRenderer& to) {
    to.sprite = from.sprite;
    to.size = from.size;
    to.color = from.color;
    to.sortingOrder = from.sortingOrder;
    to.drawMode = from.drawMode;
    to.cached = from.cached;
    to.solidBelowPixels = from.solidBelowPixels;
    to.smallPattern = from.smallPattern;
}

void CopyCollider(const engine::BoxCollider2D& from, engine::BoxCollider2D& to) {
    to.SetSize(from.Size());
    to.SetOffset(from.Offset());
    to.SetTrigger(from.IsTrigger());
    to.SetFriction(from.Friction());
    to.SetRestitution(from.Restitution());
}

}  // namespace

BrickFactory::BrickFactory(engine::Scene& scene, const engine::Template& brick)
    : scene_(scene), brick_(brick), prototype_(&brick.Build(scene, nullptr)) {
    // An empty list means the brick is not plain, which sends Make down the template path. The
    // prototype must already be built, since the check reads it.
    parts_ = PlainBrickParts();
    copiesInCode_ = !parts_.empty();
}

BrickFactory::~BrickFactory() {
    if (prototype_) scene_.Destroy(*prototype_);
}

// One object with exactly one renderer, one box and one Cell that points at those two.
std::vector<BrickFactory::Part> BrickFactory::PlainBrickParts() const {
    const engine::Object& prototype = *prototype_;
    if (prototype.GetTransform().ChildCount() != 0 || prototype.Components().size() != 3) return {};
    std::vector<Part> parts;
    for (const auto& component : prototype.Components()) {
        const std::type_info& type = typeid(*component);
        // Compares the exact type, so a class derived from one of the three does not match. Its
        // brick then counts as not plain and is built from the template, which keeps whatever the
        // derived class adds.
        if (type == typeid(engine::SpriteRenderer)) {
            parts.push_back(Part::Renderer);
        } else if (type == typeid(engine::BoxCollider2D)) {
            parts.push_back(Part::Collider);
        } else if (type == typeid(Cell)) {
            parts.push_back(Part::Cell);
        }
    }
    const auto* cell = prototype.GetComponent<Cell>();
    const auto* renderer = prototype.GetComponent<engine::SpriteRenderer>();
    const auto* collider = prototype.GetComponent<engine::BoxCollider2D>();
    // Three matching parts are not enough: two renderers and a Cell would also make three, but
    // then the collider is null. The Cell's links must point at this object's own parts because
    // CopyComponents rebuilds exactly those links.
    const bool plain = parts.size() == 3 && cell && renderer && collider && cell->_renderer == renderer &&
                       cell->collider == collider;
    return plain ? parts : std::vector<Part>{};
}

Cell& BrickFactory::Make(engine::Vec3 position) {
    if (!copiesInCode_) {
        engine::Object& copy = brick_.Instantiate(scene_, position, 0);
        Cell* cell = copy.GetComponent<Cell>();
        if (!cell) throw std::logic_error(brick_.File() + ": a brick template needs a Cell");
        return *cell;
    }
    const engine::Object& prototype = *prototype_;
    engine::Object& copy = scene_.CreateObject(prototype.Name(), nullptr, true);
    copy.SetTag(prototype.Tag());
    copy.SetLayer(prototype.Layer());
    copy.SetActive(prototype.ActiveSelf());
    copy.SetSurvivesLoads(prototype.SurvivesLoads());
    engine::Transform& transform = copy.GetTransform();
    transform.SetLocalScale(prototype.GetTransform().LocalScale());
    transform.SetLocalPosition(position);
    Cell& cell = CopyComponents(copy);
    // Comes last, when the tag, transform, components and the Cell's links are all in place.
    scene_.FinishBuilding(copy);
    return cell;
}

// In the template's order, so the hooks run in the same order as on a template copy.
Cell& BrickFactory::CopyComponents(engine::Object& copy) const {
    const auto& from = prototype_->Components();
    engine::SpriteRenderer* renderer = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    Cell* cell = nullptr;
    // parts_ was filled in component order with no entry skipped, so index i means the same
    // component in both lists; the static casts below rely on this.
    for (size_t i = 0; i < parts_.size(); ++i) {
        engine::Component* made = nullptr;
        switch (parts_[i]) {
            case Part::Renderer:
                made = renderer = &copy.AddComponent<engine::SpriteRenderer>();
                CopyRenderer(static_cast<const engine::SpriteRenderer&>(*from[i]), *renderer);
                break;
            case Part::Collider:
                made = collider = &copy.AddComponent<engine::BoxCollider2D>();
                CopyCollider(static_cast<const engine::BoxCollider2D&>(*from[i]), *collider);
                break;
            case Part::Cell:
                made = cell = &copy.AddComponent<Cell>();
                break;
        }
        made->SetEnabled(from[i]->Enabled());
    }
    // Linked after the loop because the Cell may come before the renderer or collider in the
    // template's order. The links go to the copy's own parts, not the prototype's.
    cell->_renderer = renderer;
    cell->collider = collider;
    return *cell;
}

}  // namespace _0_Quarrion::Scripts
