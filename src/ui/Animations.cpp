/*
 * Start queues StartAnimation, which starts the coroutine FlySequence: each pass launches one
 * image and waits a step, while the tweens carry on by themselves. The completion of the last move
 * calls DisableImg.
 */
#include "ui/Animations.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace _0_Quarrion::Scripts {
void Animations::Describe(engine::ComponentDescriptor<Animations>& d) {
    d.Field("img", &Animations::img)
        .Field("pos", &Animations::pos)
        .Method("StartAnimation", &Animations::StartAnimation)
        .Method("DisableImg", &Animations::DisableImg);
}

void Animations::Start() {
    // Looked up by text, so the name must match the one registered in Describe.
    Invoke("StartAnimation", kStartDelay);
}

void Animations::StartAnimation() {
    FlySequence();
}

engine::Task Animations::FlySequence() {
    // Tied to the component's lifetime, because the loop reads img and pos again after each wait.
    co_await engine::BindLifetime(*this);
    for (size_t i = 0; i < img.size(); ++i) {
        engine::Image* image = img[i].Get();
        if (image && pos) {
            engine::Transform& flying = image->GetTransform();
            // The counter sits on the screen's top edge: where it is comes from the layout.
            const engine::Vec3 goal = engine::UiLayout::WorldPositionOver(image->GetObject(), *pos)
                                          .value_or(pos->GetTransform().Position());
            engine::TweenHandle move = engine::Tween::MoveTo(flying, goal, kFlightSeconds);
            // With 8 images the last sets off after about 1.4 s and lands at about 2.4 s. The
            // callback holds a Ref because the component may be gone by then.
            if (i + 1 == img.size()) {
                engine::Ref<Animations> self(this);
                move.OnComplete([self] {
                    if (self) self->DisableImg();
                });
            }
            engine::Tween::ScaleTo(flying, {0, 0, 0}, kFlightSeconds);
        }
        co_await engine::Delay(kStep);
    }
}

void Animations::DisableImg() {
    const size_t hidden = std::min(img.size(), static_cast<size_t>(kHidden));
    for (size_t i = 0; i < hidden; ++i) {
        if (img[i]) img[i]->SetEnabled(false);
    }
}

}  // namespace _0_Quarrion::Scripts
