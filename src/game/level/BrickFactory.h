#pragma once
// BrickFactory: makes the thousands of brick copies of one level quickly. The brick template is
// read once into a prototype, and each brick is then put together in code from the prototype's
// values: the same object copying the template gives, without reading the template's JSON again
// for every brick. A template that holds more than a sprite renderer, a box collider and a Cell on
// one object is copied through the template itself.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace engine {
class Component;
class Object;
class Scene;
class Template;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class Cell;

class BrickFactory {
public:
    BrickFactory(engine::Scene& scene, const engine::Template& brick);
    ~BrickFactory();
    BrickFactory(const BrickFactory&) = delete;
    BrickFactory& operator=(const BrickFactory&) = delete;

    // A switched-on copy of the brick at `position` in the world, unrotated, with no parent.
    // Throws std::logic_error naming the template file when the copy has no Cell.
    Cell& Make(engine::Vec3 position);
    // False when bricks are copied through the template (it is not a plain brick).
    bool CopiesInCode() const { return copiesInCode_; }

private:
    enum class Part { Renderer, Collider, Cell };

    // The parts of a plain brick in the template's order; empty for any other template.
    std::vector<Part> PlainBrickParts() const;
    Cell& CopyComponents(engine::Object& copy) const;

    engine::Scene& scene_;
    const engine::Template& brick_;
    engine::Ref<engine::Object> prototype_;  // built, never switched on
    std::vector<Part> parts_;
    bool copiesInCode_ = false;
};

}  // namespace _0_Quarrion::Scripts
