#pragma once
// Screen: the size in pixels of what the game draws into (the window, or the offscreen image when
// headless). The renderer publishes it whenever the output size changes; the camera, the canvases
// and touch input read it. Screen positions everywhere in the engine are pixels with the origin at
// the bottom-left corner and y up, the same space touches are reported in.

namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Set by the renderer; tests that run without one may set a size directly.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
