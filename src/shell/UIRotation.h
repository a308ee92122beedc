#pragma once
// UIRotation: holds its object between two reference orientations, as a pointer on the spin wheel
// or a ribbon that leans. Every frame it takes the orientations of StartRotation and EndRotation
// again and sets its own to their blend at the weight (frame time x Speed), clamped to 0..1: it
// follows StartRotation, pulled toward EndRotation the more the longer the frame. Nothing builds
// up from frame to frame. Orientations are turns about the screen's axis (z), blended as
// quaternions along the shorter way round.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class UIRotation : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<UIRotation>& d);

    engine::Ref<engine::Object> StartRotation;
    engine::Ref<engine::Object> EndRotation;
    float Speed = 1;
    // The two orientations as quaternions about z: (w, z) of (cos a/2, sin a/2).
    float startRotValue[2] = {1, 0};
    float endRotValue[2] = {1, 0};

    void Start() override;
    void Update() override;

    // The normalised linear blend of two turns about z at weight t, in degrees.
    static float BlendDegrees(float fromDegrees, float toDegrees, float t);

private:
    void CopyReferences();
};
