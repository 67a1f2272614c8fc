#pragma once
// Makes a road user of what the traffic does not drive (the hero, the player's cars): cars behind it then follow
// it instead of running into it. Inert until the traffic system is up. Without a rigid body it measures its own
// movement, so that the hero on foot needs none.

#include "city/traffic/i_traffic_participant.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RigidBody;
}

namespace Trov::TrafficSystem {

class TrafficParticipant : public eng::Component, public ITrafficParticipant {
public:
    void OnEnable() override;
    void OnFixedStep() override;

    bool AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) override;
    float GetCurrentSpeedMS() override;
    eng::Vec3 GetHeading() override;
    bool initialized() const { return _initialized; }

private:
    eng::Routine WaitForTraffic();

    eng::Ref<eng::RigidBody> _rb;
    eng::Ref<eng::Transform> _myTransform;
    bool _initialized = false;
    eng::Vec3 _lastPosition{0};
    float _measuredSpeed = 0;  ///< m/s, when there is no body to ask.
    bool _measured = false;
};

}  // namespace Trov::TrafficSystem
