#pragma once
// ScaledCopies: how SDL's software renderer draws one sprite many times over fast (a thousand balls
// and their outlines). SDL draws a turned quad as two triangles, each sampled, tinted and blended
// pixel by pixel, and even an upright one that is scaled or tinted resamples and tints every pixel
// as it blends: five to six times the cost of a plain blended copy of pixels. So a sprite drawn at
// least kRepeats times in a frame at one size and tint is drawn once into a small image, turned to
// the nearest of kTurns angles, scaled and tinted, and each of its quads becomes a plain blended
// copy of that image centred where the quad's centre falls, as SDL's own snapping places it. A ball
// turned by a random launch angle is then drawn within half a step (under 3 degrees) of it, its
// skin, colour and size unchanged. An upright quad drawn alike in two frames running (a panel's
// border, an icon) gets its image too, the same pixels SDL samples. Everything else goes to SDL as
// it came, in the same order. The images belong to one uploaded texture and go when it is
// uploaded again or freed. Software renderer only; render phase.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScaledCopies {
public:
    // A sprite drawn fewer times than this in a frame is not worth an image of its own.
    static constexpr int kRepeats = 8;
    // Steps in a whole turn for the angles the images are drawn at.
    static constexpr int kTurns = 64;
    // Images kept per texture; beyond it, those not used in the last frames are dropped first.
    static constexpr size_t kMaxImages = 256;

    // `alive` expires with the renderer, which then has freed the images itself.
    explicit ScaledCopies(std::weak_ptr<int> alive) : alive_(std::move(alive)) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Draws the triangles of `vertices` textured with `source`, a streaming texture of the software
    // renderer: `snapped` are the same corners on whole pixels, which the quads not turned into
    // copies are drawn with; `frame` counts the frames drawn; `copied` grows by the quads drawn
    // as copies. Returns SDL's result (0: all drawn).
    int Draw(SDL_Renderer* renderer, SDL_Texture* source, std::span<const RenderVertex> vertices,
             std::span<const RenderVertex> snapped, std::span<const int> indices, uint64_t frame,
             int& copied);
    // Frees every image (the texture's pixels changed).
    void Clear();
    size_t ImageCount() const { return images_.size(); }
    // The nearest of the kTurns steps to the direction (x, y), 0 to kTurns - 1, exactly as
    // lround(atan2(y, x) / step) names it, at a fraction of atan2's cost.
    static int TurnOf(float x, float y);

private:
    struct Key {
        int x, y, w, h;       // the part of the source, texels
        int width4, height4;  // the size drawn, quarter pixels
        int turn;             // the angle, in steps of a whole turn / kTurns
        uint32_t rgba;        // the tint
        bool operator==(const Key&) const = default;
    };
    // Where one quad's copy goes: its centre, renderer pixels.
    struct Placement {
        float x, y;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Image {
        SDL_Texture* texture = nullptr;  // made at the first use that is worth it
        int width = 0, height = 0;       // its pixels
        uint64_t frame = 0;              // the last frame it was counted in
        int uses = 0;                    // its quads in that frame so far
        bool steady = false;             // drawn in the frame before that too
        // An upright quad's image is worth it from its second frame; others only when many.
        bool Worth(bool upright) const { return uses >= kRepeats || (steady && upright); }
        bool failed = false;  // SDL could not make it: those quads stay as they were
    };

    Image* Find(const Key& key, uint64_t frame);
    void Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, Image& image);
    void DropStale(uint64_t frame);

    std::weak_ptr<int> alive_;
    std::unordered_map<Key, Image, KeyHash> images_;
    // The image each of a few hash slots found last: a ball's key is mostly one of a frame's
    // hundred, found again here without the map. Emptied whenever images go.
    struct Recent {
        Key key{};
        Image* image = nullptr;
    };
    std::array<Recent, 256> recent_{};
    // Whether a key of each hash slot may be in images_: most sprites of a frame of unique tints
    // were never kept, and this says so without a look into the table.
    static constexpr size_t kFilterSlots = 4096;  // the 12 bits FilterSlot gives
    static size_t FilterSlot(const Key& key);
    std::bitset<kFilterSlots> filter_;
    uint64_t sweptFrame_ = ~uint64_t{0};  // the frame the stale images were last dropped in
    std::vector<Image*> quadImages_;      // per quad of the batch being drawn; null: drawn as geometry
    std::vector<Key> quadKeys_;
    std::vector<Placement> quadCentres_;
    std::vector<bool> quadUpright_;  // exactly upright, not only within half a step
};

}  // namespace engine
