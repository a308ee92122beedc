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
    d.Field("orthographicSize", &Camera::orthographicSize)
        .Field("minimumWidth", &Camera::minimumWidth)
        .Field("anchorBottom", &Camera::anchorBottom)
        .Field("backgroundColor", &Camera::backgroundColor);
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
    const float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    const float byHeight = static_cast<float>(Screen::SafeHeight()) / (2.0f * half);
    if (minimumWidth <= 1e-6f) return byHeight;
    return std::min(byHeight, static_cast<float>(Screen::SafeWidth()) / minimumWidth);
}

Vec2 Camera::ScreenCentre() const {
    const ScreenInsets in = Screen::SafeInsets();
    const float x = in.left + Screen::SafeWidth() * 0.5f;
    const float y = anchorBottom ? in.bottom + orthographicSize * PixelsPerUnit()
                                 : in.bottom + Screen::SafeHeight() * 0.5f;
    return {x, y};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const Vec2 centre = ScreenCentre();
    return {eye.x + (screen.x - centre.x) / ppu, eye.y + (screen.y - centre.y) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const Vec2 centre = ScreenCentre();
    return {(world.x - eye.x) * ppu + centre.x, (world.y - eye.y) * ppu + centre.y, world.z - eye.z};
}

Affine2D Camera::WorldToRendererPixels() const {
    const Vec3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const Vec2 centre = ScreenCentre();
    const float h = static_cast<float>(Screen::Height());
    return {ppu, 0, 0, -ppu, centre.x - eye.x * ppu, h - centre.y + eye.y * ppu, 0};
}

}  // namespace engine
