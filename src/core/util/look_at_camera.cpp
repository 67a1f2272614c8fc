/*
 * Gives its object the main camera's viewing direction on each update, so it lies parallel to the
 * screen; without a camera at start, the rotation stays untouched.
 */
#include "core/util/look_at_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<LookAtCamera> registration("LookAtCamera");
}

void LookAtCamera::OnStart() {
    if (eng::Camera* camera = eng::Camera::Main(world())) cam = camera->transform();
}

void LookAtCamera::OnUpdate() {
    if (eng::Transform* view = cam.Get()) transform().SetRotation(eng::LookRotation(view->forward()));
}

}  // namespace QM_ThirdPerson
