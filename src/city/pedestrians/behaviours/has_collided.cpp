/*
 * Sorts a collision into one of three outcomes. Bumps between pedestrians may slow the one behind
 * and never start this behaviour. Other contacts are weighed by impact: strong ones start Hit or
 * Dead instead, while weak ones shove the walker and call Start on this behaviour. Once active, it
 * keeps the walker standing and turning until its time is up and it roughly faces its target.
 */
#include "city/pedestrians/behaviours/has_collided.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/behaviours/dead.h"
#include "city/pedestrians/behaviours/hit.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem {

namespace {
constexpr float kShove = 0.1f;          // m along the contact normal.
constexpr float kSameWayAngle = 30;     // deg between facings.
constexpr float kSlowDownShare = 0.8f;  // of the walker ahead's speed.
constexpr float kFacingAngle = 20;      // deg: within this of its target, it walks on.
}  // namespace

HasCollided::HasCollided() : PedestrianBehaviour(kName) {
    subscription_ = Events::OnCollisionEnter.Add(
        [this](int index, const eng::Contact* c, ObstacleTypes type) { CollisionEnter(index, c, type); });
}

void HasCollided::OnDestroy() {
    if (subscription_) Events::OnCollisionEnter.Remove(subscription_);
    subscription_ = 0;
}

void HasCollided::CollisionEnter(int pedestrianIndex, const eng::Contact* collision, ObstacleTypes obstacleType) {
    if (pedestrianIndex != PedestrianIndex || !collision) return;
    if (obstacleType == ObstacleTypes::Pedestrian) {
        BumpedIntoPedestrian(*collision);
        return;
    }
    // The mass counts twice; the thresholds are set for that.
    eng::RigidBody* attached = collision->otherCollider ? collision->otherCollider->attachedRigidBody() : nullptr;
    eng::RigidBody* other = collision->otherBody ? collision->otherBody : attached;
    // With both pointers on one body of mass 1500, a relative speed of 3 gives 6,750,000 and
    // starts Hit, while 4 gives exactly 9,000,000 and starts Dead. A collider without a rigid body
    // counts as 0, so walls and the like only shove.
    float impact = attached && other ? eng::Length(collision->relativeVelocity) * other->mass * attached->mass : 0;
    if (impact >= kHitImpact) {
        if (impact < kDeadImpact)
            API::StartBehavior<Hit>(PedestrianIndex);
        else
            API::StartBehavior<Dead>(PedestrianIndex);
        return;
    }
    Pedestrian* self = API::GetPedestrian(PedestrianIndex);
    if (!self) return;
    // The shove parts the two colliders, and clearing the velocity keeps the knock from carrying
    // the walker on while it stands.
    self->transform().SetPosition(self->transform().position() + collision->normal * kShove);
    if (eng::RigidBody* body = self->GetRigidBody()) body->SetVelocity(eng::Vec3(0));
    Start();
}

void HasCollided::BumpedIntoPedestrian(const eng::Contact& collision) {
    eng::RigidBody* body = collision.otherCollider ? collision.otherCollider->attachedRigidBody() : nullptr;
    Pedestrian* other = body ? body->object().Get<Pedestrian>() : nullptr;
    if (!other) {
        if (collision.otherCollider)
            eng::log::Warning("{} is on the wrong layer. Only walking pedestrians should be on this layer",
                              collision.otherCollider->object().name());
        return;
    }
    Pedestrian* self = API::GetPedestrian(PedestrianIndex);
    // A lower number ranks higher. In the default list this is 6, so another walker waiting at a
    // crossing (5) is ignored, while one in Walk (13) can slow this one.
    if (!self || !other->CurrentBehaviour || Priority >= other->CurrentBehaviour->Priority) return;
    eng::Vec3 facing = self->transform().forward(), otherFacing = other->transform().forward();
    if (eng::Angle(facing, otherFacing) >= kSameWayAngle) return;
    eng::Vec3 toOther = other->transform().position() - self->transform().position();
    // Both walkers may get this event, but with nearly equal facings the other is ahead only for
    // the one behind. If the walker ahead does 1.5, the follower is slowed to 1.2.
    if (eng::Angle(facing, toOther) < 90)
        self->SloWDown(other->WalkSpeed * kSlowDownShare, float(Random().Range(2, 5)));
}

void HasCollided::OnBecomeActive() {
    // The countdown restarts on activation, not on Start, so further light bumps while it is
    // active do not lengthen it.
    PedestrianBehaviour::OnBecomeActive();
    _time = 1;
}

void HasCollided::Execute(float, float) {
    eng::Transform* t = PedestrianTransform();
    if (!t) return;
    _time -= t->world().time().deltaTime;
    eng::Vec3 facing = t->forward(), toTarget(0);
    eng::Vec3 target;
    if (CurrentTarget(target)) toTarget = target - t->position();
    // Height is dropped so that a target up or down a slope does not add to the angle. Without a
    // target the vector stays zero.
    toTarget.y = 0;
    if (_time < 0) {
        // A zero vector has no direction to compare, so the walker is let go rather than left
        // waiting for an angle. Otherwise a target 90 degrees off keeps it turning past the second
        // until less than 20 remain.
        bool none = eng::SqrLength(facing) == 0 || eng::SqrLength(toTarget) == 0;
        if (none || eng::Angle(facing, toTarget) < kFacingAngle) Stop();
    }
    animatorMethods->StopMoving();
    animatorMethods->LookAtTarget(facing, toTarget);
}

}  // namespace Trov::PedestrianSystem
