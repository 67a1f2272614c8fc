/*
 * Turns a screen size into a canvas's scale and, for a canvas in the world, into a position and
 * scale on its root rectangle. A canvas enters the world's UiModule when enabled and leaves it
 * when disabled. Creation adds a UiRect if there is none, since PlaceInWorld gives up without one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {
ComponentRegistration<Canvas> registration("Canvas");
}

void Canvas::Describe(Fields& f) {
    f("sortingOrder", sortingOrder);
    f("referenceResolution", referenceResolution, {.unit = "px", .min = 1});
    f("match", match, {.min = 0, .max = 1});
    f("hud", hud);
    f("worldSpace", worldSpace);
    f("unitSize", unitSize, {.unit = "m", .min = 0.0001});
}

void Canvas::OnCreate() {
    if (!Get<UiRect>()) object().Add<UiRect>();
}

void Canvas::OnEnable() {
    if (UiModule* ui = world().module<UiModule>()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiModule* ui = world().module<UiModule>()) ui->Unregister(*this);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    Vec2 reference = glm::max(referenceResolution, Vec2(1));
    Vec2 screen = glm::max(screenSize, Vec2(1));
    // Blending logarithms lets a halved width and a doubled height cancel out at match 0.5. A 960
    // x 1080 screen against 1920 x 1080 gives -1 and 0, so -0.5 and a scale of about 0.71.
    float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

bool Canvas::PlaceInWorld(Vec2 screenSize) {
    auto* root = Get<UiRect>();
    Camera* camera = Camera::Main(world());
    if (!root || !camera) return false;
    Vec3 viewport = camera->WorldToViewportPoint(transform().position());
    if (viewport.z <= camera->nearClip) return false;
    float halfHeight = std::tan(glm::radians(Clamp(camera->fieldOfView, 1, 179)) * 0.5f);
    // The view is 2 * z * halfHeight metres tall at that depth: 90 degrees, 10 m and 1080 pixels
    // give 54 pixels a metre, or 0.27 for a unit of 0.005 m.
    float pixelsPerMetre = screenSize.y / (2 * viewport.z * halfHeight);
    root->ApplyFloating(Vec2(viewport) * screenSize, pixelsPerMetre * unitSize);
    return true;
}

}  // namespace eng
