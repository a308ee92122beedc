#pragma once
// FPSHUD: the frame-rate label. Every half second it shows the average frames per second since
// the last refresh ("60.00 FPS") in white; below 30 it turns yellow and, from then on, shows the
// running average every frame until the rate is back at 30 or more. It needs a Text on its object.
// The rate is counted in real time, so the label goes on telling the truth while the game is
// paused (where game time stands still and a rate from it would divide by zero).

#include <string>

#include "platform/core/Component.h"

class FPSHUD : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<FPSHUD>& d);

    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // "{0:F2} FPS": the rate with two decimals.
    static std::string Format(float framesPerSecond);
};
