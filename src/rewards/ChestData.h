#pragma once
// ChestData: one chest of the chest page. A key opens it once: the closed picture gives way to the
// opening effect with the reward, and its stars or diamonds are paid at once; the counter on
// screen catches up 2.5 s later, when the effect has shown what was won.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AuthoredCheck;
class Image;
class Object;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class ChestData : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ChestData>& d);

    engine::Ref<engine::Image> img;  // the closed chest
    std::string name;                // "Stars" or "Diamonds"
    int amount = 0;
    engine::Ref<engine::Object> anim;  // the opening effect with the reward

    // At load: a chest pays "Stars" or "Diamonds", 0 or more; one that does not is refused and
    // cannot be opened, so no key is spent on it.
    void CheckAuthored(engine::AuthoredCheck& check);
    void OnEnable() override;

    void OnClick();
    void UpdateStars();
    void UpdateDiamonds();
    // Opened: the button is off for good.
    bool IsOpen() const;
};

}  // namespace _0_Quarrion::Scripts
