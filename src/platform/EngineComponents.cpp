/*
 * Ties each engine component class to a text name and to the Describe function that lists what the
 * class exposes. AudioSource::Describe, for instance, binds four fields and the methods Play and
 * Stop to their names. The registrations are written out in one function instead of running from
 * static initialisers, so they happen when the caller chooses and in a fixed order.
 */
#include "platform/EngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpriteAnimator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/AdvertPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/widgets/PrizeWheel.h"

namespace engine {

// The text name is separate from the class name, so renaming a class leaves its registered name as
// it was until the string is edited too. On each line the template argument, the string and the
// describer belong to the same class. Taking the address of each Describe also makes the linker
// need its definition.
void RegisterEngineComponents() {
    RegisterComponent<AudioSource>("AudioSource", &AudioSource::Describe);
    RegisterComponent<ParticleEffect>("ParticleEffect", &ParticleEffect::Describe);
    RegisterComponent<SpriteAnimator>("SpriteAnimator", &SpriteAnimator::Describe);
    RegisterComponent<BoxCollider2D>("BoxCollider2D", &BoxCollider2D::Describe);
    RegisterComponent<CircleCollider2D>("CircleCollider2D", &CircleCollider2D::Describe);
    RegisterComponent<PhysicsSettings>("PhysicsSettings", &PhysicsSettings::Describe);
    RegisterComponent<Rigidbody2D>("Rigidbody2D", &Rigidbody2D::Describe);
    RegisterComponent<Camera>("Camera", &Camera::Describe);
    RegisterComponent<SpriteRenderer>("SpriteRenderer", &SpriteRenderer::Describe);
    RegisterComponent<AdvertPanel>("AdvertPanel", &AdvertPanel::Describe);
    RegisterComponent<Button>("Button", &Button::Describe);
    RegisterComponent<Canvas>("Canvas", &Canvas::Describe);
    RegisterComponent<GridLayout>("GridLayout", &GridLayout::Describe);
    RegisterComponent<Image>("Image", &Image::Describe);
    RegisterComponent<RectTransform>("RectTransform", &RectTransform::Describe);
    RegisterComponent<ScrollRect>("ScrollRect", &ScrollRect::Describe);
    RegisterComponent<Slider>("Slider", &Slider::Describe);
    RegisterComponent<Text>("Text", &Text::Describe);
    RegisterComponent<PrizeWheel>("PrizeWheel", &PrizeWheel::Describe);
}

}  // namespace engine
