/*
 * Finds the road user behind a collider, asking the rigid body's object first, so that a touch on
 * a child part still leads to the whole car.
 */
#include "city/traffic/traffic_participant_lookup.h"

#include "city/traffic/i_traffic_participant.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace Trov::TrafficSystem {

ITrafficParticipant* ParticipantOfBody(eng::Collider* collider) {
    if (!collider) return nullptr;
    if (eng::RigidBody* body = collider->attachedRigidBody()) return body->object().Get<ITrafficParticipant>();
    return collider->object().Get<ITrafficParticipant>();
}

}  // namespace Trov::TrafficSystem
