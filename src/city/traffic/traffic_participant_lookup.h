#pragma once
// Finds the road user behind a collider: on its rigid body's object, or on the collider's own when it has none.

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class ITrafficParticipant;

ITrafficParticipant* ParticipantOfBody(eng::Collider* collider);

}  // namespace Trov::TrafficSystem
