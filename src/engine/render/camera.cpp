/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and screen. Enabling stamps a serial and registers with the Renderer module if the
 * world has one; sizes, depth texture and main camera come from it. Without a renderer, Main
 * searches the world and pixelSize uses a fixed size.
 */
#include "engine/render/camera.h"

#include <atomic>

#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
ComponentRegistration<Camera> registration("Camera");

uint64_t NextEnableSerial() {
    // Starts at 1, so a serial of 0 means never enabled.
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Camera* Camera::Main(World& world) {
    if (Renderer* renderer = world.module<Renderer>()) return renderer->mainCamera();
    std::vector<Camera*> cameras;
    world.FindComponents(cameras);
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (c->enabled() && (!best || c->enableSerial_ > best->enableSerial_)) best = c;
    return best;
}

void Camera::Describe(Fields& f) {
    f("fieldOfView", fieldOfView, {.unit = "deg", .min = 1, .max = 179});
    f("nearClip", nearClip, {.unit = "m", .min = 0.001});
    f("farClip", farClip, {.unit = "m", .min = 0.01});
    f("depthTextureMode", depthTextureMode);
}

void Camera::OnEnable() {
    // Renewed on each enabling, so switching an old camera off and on makes it the newest.
    enableSerial_ = NextEnableSerial();
    if (Renderer* renderer = world().module<Renderer>()) renderer->Register(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = world().module<Renderer>()) renderer->Unregister(*this);
}

uint32_t Camera::depthTexture() const {
    Renderer* renderer = world().module<Renderer>();
    return renderer ? renderer->DepthTextureOf(*this) : 0;
}

Vec2 Camera::pixelSize() const {
    // At least 1 x 1, so aspect() never divides by zero while the window is minimised.
    if (Renderer* renderer = world().module<Renderer>()) return Vec2(glm::max(renderer->screenSize(), glm::ivec2(1)));
    return {1280, 720};
}

float Camera::aspect() const {
    Vec2 size = pixelSize();
    return size.x / size.y;
}

Mat4 Camera::viewMatrix() const {
    // Built with a scale of 1, so the transform's own scale does not distort the view.
    return glm::inverse(TRS(transform().position(), transform().rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    float nearZ = std::max(nearClip, 0.001f);
    // Keeps far beyond near, as equal planes would divide by zero: near 10 with far 5 gives 10.01.
    float farZ = std::max(farClip, nearZ * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(Clamp(fieldOfView, 1, 179)), aspect(), nearZ, farZ);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 view = Vec3(viewMatrix() * Vec4(world, 1));
    Vec4 clip = projectionMatrix() * Vec4(view, 1);
    // A point exactly in the camera's plane has no place on screen; keep it finite.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // At 90 degrees and aspect 1, the view point (1, 0, 2) lands at x = 0.75. At z = -2 it lands
    // mirrored at 0.25, so callers must check z's sign.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = pixelSize();
    float halfHeight = std::tan(glm::radians(Clamp(fieldOfView, 1, 179)) * 0.5f);
    Vec2 ndc = Vec2(screen) / size * 2.0f - 1.0f;
    // Undoes the projection directly: at 90 degrees on 800 x 600, the point (800, 300, 2) gives
    // the view point (2.67, 0, 2).
    Vec3 view(ndc.x * halfHeight * aspect() * screen.z, ndc.y * halfHeight * screen.z, screen.z);
    return transform().position() + transform().rotation() * view;
}

CameraRay Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 origin = transform().position();
    Vec3 through = ScreenToWorldPoint(Vec3(screen, 1));
    // The start lies nearClip along the ray itself, not on the flat near plane.
    return {origin + Normalized(through - origin) * nearClip, Normalized(through - origin)};
}

CameraRay Camera::ViewportPointToRay(Vec2 viewport) const {
    return ScreenPointToRay(viewport * pixelSize());
}

}  // namespace eng
