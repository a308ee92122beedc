#pragma once
// Animations: on a page, a row of images flies one after another to a target point and shrinks
// away on the way, as the stars and diamonds of a won level travel to their counters. It starts
// itself 1 s of game time after the page first shows; a new image sets off every 200 ms of real
// time while the earlier ones still fly, each move and shrink lasting 1 s. When the last image
// lands, the images of the first five entries are switched off. Images stay where they landed.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Task.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class Animations : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<Animations>& d);

    static constexpr engine::GameDuration kStartDelay = engine::GameSeconds(1);
    static constexpr float kFlightSeconds = 1;
    static constexpr std::chrono::milliseconds kStep{200};
    static constexpr int kHidden = 5;

    std::vector<engine::Ref<engine::Image>> img;  // in the order they fly
    engine::Ref<engine::Object> pos;              // the target, read as each image sets off

    void Start() override;
    void StartAnimation();
    // Switches off the images of the first five entries (fewer when the list is shorter).
    void DisableImg();

private:
    engine::Task FlySequence();
};

}  // namespace _0_Quarrion::Scripts
