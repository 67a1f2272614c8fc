/*
 * Turns and rescales a marker each update so that it looks equally large at any distance from the
 * camera. The scale grows linearly with distance and is divided by the marker's unscaled height,
 * taken from the billboard first and the mesh otherwise. Without a camera the transform is left
 * alone.
 */
#include "core/util/crosshair.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<Crosshair> registration("Crosshair");

constexpr float kReferenceDistance = 5;  ///< m at which the marker is `size` tall.
}  // namespace

void Crosshair::Describe(eng::Fields& f) {
    f("size", size, {.unit = "m", .min = 0});
}

void Crosshair::OnStart() {
    mainCamera = eng::Camera::Main(world());
    spriteRenderer = Get<eng::Billboard>();
    meshRenderer = Get<eng::MeshRenderer>();
}

void Crosshair::OnUpdate() {
    eng::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const eng::Transform& view = camera->transform();
    // Copies the view direction instead of aiming at the camera's position, which keeps the marker
    // parallel to the screen.
    transform().SetRotation(eng::LookRotation(view.forward()));
    float distance = eng::Distance(view.position(), transform().position());
    // With size 1, distance 10 and own height 2 the scale is 10 / 5 * 1 / 2 = 1, so the marker
    // stands 2 m tall, twice its height at 5 m.
    transform().SetLocalScale(eng::Vec3(1) * (distance / kReferenceDistance * size) / OwnHeight());
}

float Crosshair::OwnHeight() const {
    if (eng::Billboard* sprite = spriteRenderer.Get())
        if (sprite->size.y > 0) return sprite->size.y;
    return GetMeshBoundsSize();
}

float Crosshair::GetMeshBoundsSize() const {
    eng::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer || !renderer->mesh) return 1;
    eng::Bounds b = renderer->mesh->bounds();
    float height = b.empty() ? 0 : b.max.y - b.min.y;
    // Never 0, because OnUpdate divides by this.
    return height > 0 ? height : 1;
}

}  // namespace QM_ThirdPerson
