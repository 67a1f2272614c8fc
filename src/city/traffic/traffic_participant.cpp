/*
 * Reports the speed and heading of a road user that the traffic does not drive. A routine started
 * on enable waits for the traffic and then looks for a rigid body; speed comes from that body or,
 * without one, from the distance moved between physics steps.
 */
#include "city/traffic/traffic_participant.h"

#include "city/traffic/api.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<TrafficParticipant> registration("TrafficParticipant");
}

void TrafficParticipant::OnEnable() {
    StartRoutine(WaitForTraffic());
}

eng::Routine TrafficParticipant::WaitForTraffic() {
    while (!API::IsInitialized())
        co_await eng::NextFrame();
    _rb.Reset(object().GetInParent<eng::RigidBody>(true));
    _myTransform.Reset(&transform());
    _initialized = true;
}

void TrafficParticipant::OnFixedStep() {
    if (!_initialized || _rb) return;
    float dt = world().time().deltaTime;
    eng::Vec3 position = transform().position();
    // The first step has no earlier position and just records one. After that, 0.1 m in 0.02 s
    // gives 5 m/s.
    if (_measured && dt > 0) _measuredSpeed = eng::Length(position - _lastPosition) / dt;
    _lastPosition = position;
    _measured = true;
}

bool TrafficParticipant::AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) {
    (void)colliders;
    return false;
}

float TrafficParticipant::GetCurrentSpeedMS() {
    if (!_initialized) return 0;
    if (eng::RigidBody* rb = _rb.Get()) return eng::Length(rb->velocity());
    return _measuredSpeed;
}

// Falls back on its own transform until the routine has run.
eng::Vec3 TrafficParticipant::GetHeading() {
    eng::Transform* t = _myTransform.Get();
    return t ? t->forward() : transform().forward();
}

}  // namespace Trov::TrafficSystem
