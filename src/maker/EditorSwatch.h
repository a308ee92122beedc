#pragma once
// EditorSwatch: one colour the editor page offers, in its palette or its colour chooser: a button
// filled with the colour that makes it the colour drawn with.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace engine {
class Image;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class EditorSwatch : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<EditorSwatch>& d);

    engine::Ref<engine::Image> fill;
    engine::Color colour{1, 1, 1, 1};

    // Shows `shown` and names the button `name` (for a script or test to press it).
    void Show(engine::Color shown, const std::string& name);
    void Choose();
};

}  // namespace _0_Quarrion::Scripts
