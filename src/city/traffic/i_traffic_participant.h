#pragma once
// A road user that the traffic system does not drive, telling the cars behind it how fast it goes and where it
// heads, so that they follow it instead of running into it.

#include <vector>

#include "engine/math/math.h"

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class ITrafficParticipant {
public:
    virtual ~ITrafficParticipant() = default;
    virtual bool AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) = 0;
    virtual float GetCurrentSpeedMS() = 0;
    virtual eng::Vec3 GetHeading() = 0;
};

}  // namespace Trov::TrafficSystem
