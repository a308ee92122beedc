#pragma once
// BoosterPrice: on a button that buys something, what it costs: stars for an in-game booster (the
// same number its press hands to the page manager), diamonds for a skin. While the balance is
// short of it, the button is drawn dimmed, so what cannot be bought looks it; a booster used up
// for the level keeps its own look.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace engine {
class AuthoredCheck;
class Object;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class BoosterPrice : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<BoosterPrice>& d);

    int stars = 0;
    int diamonds = 0;
    engine::Color dimmed{0.45f, 0.45f, 0.5f, 0.85f};

    // At load: a price below 0 is refused and shown as 0.
    void CheckAuthored(engine::AuthoredCheck& check);
    // At load, a booster button's bound price in stars: below 0, or other than the stars its
    // BoosterPrice shows, the button buys nothing (see engine::ArgumentCheck).
    static std::string CheckBoundStars(const int& stars, const engine::Object& button);
    void Start() override;
    void Update() override;
    bool Affordable() const;
    // A press the balance could not pay for: the click and a short shake (real time, so it
    // shows on a paused page too).
    void Refuse();

private:
    engine::Vec3 home_;  // where the button rests, kept so a shake always ends there
};

}  // namespace _0_Quarrion::Scripts
