/*
 * Converts between world units, screen pixels and renderer pixels, with PixelsPerUnit as the one
 * scale all three conversions share. Cameras enter a common list when enabled and leave it when
 * disabled, and Main picks from that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

void Camera::Describe(ComponentDescriptor<Camera>& d) {
    d.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

// The list is in order of enabling, so a camera switched off and on again moves to the back and
// may lose its place as the fallback.
Camera* Camera::Main() {
    const auto& cameras = LiveCameras();
    for (Camera* camera : cameras) {
        if (camera->GetObject().CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::PixelsPerUnit() const {
    // Zero, negative and NaN sizes all fail this test and take the tiny floor, which keeps the
    // division finite. A size of 5 on a screen 1000 high gives 100 pixels per unit.
    const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::Height()) / (2.0f * half);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - Screen::Width() * 0.5f) / ppu,
            eye.y + (screen.y - Screen::Height() * 0.5f) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + Screen::Width() * 0.5f,
            (world.y - eye.y) * ppu + Screen::Height() * 0.5f, world.z - eye.z};
}

Affine2D Camera::WorldToRendererPixels() const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // With an 800 by 1000 screen, 100 pixels per unit and the eye at (2, 1), the offsets are 200
    // and 600, so the eye itself lands at (400, 500), the centre.
    return {ppu, 0, 0, -ppu, w * 0.5f - eye.x * ppu, h * 0.5f + eye.y * ppu, 0};
}

}  // namespace engine
