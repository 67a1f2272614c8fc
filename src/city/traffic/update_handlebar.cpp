/*
 * Copies the steering angle the traffic API reports for this object's vehicle into the handlebar's
 * local rotation on every update.
 */
#include "city/traffic/update_handlebar.h"

#include "city/traffic/api.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<UpdateHandlebar> registration("UpdateHandlebar");
}

void UpdateHandlebar::Describe(eng::Fields& f) {
    f("handlebar", handlebar);
}

void UpdateHandlebar::OnStart() {
    // Looked up once and kept, so the vehicle needs its index before this runs.
    _listIndex = API::GetVehicleIndex(&object());
}

void UpdateHandlebar::OnUpdate() {
    if (eng::Transform* bar = handlebar.Get())
        bar->SetLocalRotation(eng::Euler({0, 0, API::GetSteeringAngle(_listIndex)}));
}

}  // namespace Trov::TrafficSystem
