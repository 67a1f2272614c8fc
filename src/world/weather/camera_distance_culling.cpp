/*
 * Keeps a list of renderers, gathered at start, and on a timer compares each one's distance from
 * the camera with maxDistance. Renderers added to the scene later are not culled until
 * RebuildCache is called.
 */
#include "world/weather/camera_distance_culling.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<CameraDistanceCulling> registration("CameraDistanceCulling");
}

void CameraDistanceCulling::Describe(eng::Fields& f) {
    f("targetCamera", targetCamera);
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("cullLayers", cullLayers);
    f("updateInterval", updateInterval, {.unit = "s", .min = 0});
    f("root", root);
}

void CameraDistanceCulling::OnStart() {
    if (!targetCamera) targetCamera.Reset(eng::Camera::Main(world()));
    RebuildCache();
}

void CameraDistanceCulling::RebuildCache() {
    Collect();
    // Forced, so that every collected renderer is set whatever state it was in.
    Apply(true);
}

void CameraDistanceCulling::Collect() {
    std::vector<eng::Visual*> found;
    if (root)
        root->object().GetAllInChildren(found, true);
    else
        world().FindComponents(found);
    _renderers.clear();
    // Each layer is one bit of the mask: layer 3 is kept when bit 8 is set.
    for (eng::Visual* visual : found)
        if (cullLayers & (1u << visual->object().layer())) _renderers.emplace_back(visual);
}

void CameraDistanceCulling::OnUpdate() {
    // Unscaled time keeps the culling going while the game is paused or slowed.
    _timer += world().time().unscaledDeltaTime;
    if (_timer < updateInterval) return;
    _timer = 0;
    Apply(false);
}

void CameraDistanceCulling::Apply(bool force) {
    eng::Camera* camera = targetCamera.Get();
    if (!camera) return;
    const eng::Vec3 eye = camera->object().transform().position();
    // Squared to match the squared distance: 80 m becomes 6400.
    const float limit = maxDistance * maxDistance;
    for (const eng::Ref<eng::Visual>& ref : _renderers) {
        eng::Visual* visual = ref.Get();
        if (!visual) continue;
        eng::Vec3 d = visual->worldBounds().center() - eye;
        bool within = eng::Dot(d, d) <= limit;
        if (force || visual->enabled() != within) visual->SetEnabled(within);
    }
}
