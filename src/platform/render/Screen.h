#pragma once
// Screen: the size in pixels of what the game draws into (the window, or the offscreen image when
// headless), and the safe-area insets: the bands along its edges that a notch, rounded corners or
// a home indicator may cover. The renderer publishes the size whenever the output size changes; the
// platform (the browser page, a phone) publishes the insets, a desktop leaves them at zero and the
// command line may set them to show a notch. The camera, the canvases and touch input read both.
// Screen positions everywhere in the engine are pixels with the origin at the bottom-left corner
// and y up, the same space touches are reported in. Main thread only.

namespace engine {

// Pixels of the screen, each side measured inward from its own edge.
struct ScreenInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;

    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Wider than tall: a phone turned sideways, a desktop window dragged wide.
    static bool Landscape() { return width_ > height_; }
    // Set by the renderer; tests that run without one may set a size directly.
    static void SetSize(int width, int height);

    // The insets as set, cut so that the safe area keeps at least one pixel each way.
    static ScreenInsets SafeInsets();
    // Negative sides count as zero. Set by the platform or a test at any time; applies from the
    // next layout.
    static void SetSafeInsets(ScreenInsets insets);
    // The safe area's size in pixels.
    static int SafeWidth();
    static int SafeHeight();
    // Grows by one whenever the size or the insets change, for those who rebuild from them.
    static unsigned Generation() { return generation_; }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline ScreenInsets insets_{};
    static inline unsigned generation_ = 0;
};

}  // namespace engine
