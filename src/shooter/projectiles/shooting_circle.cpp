/*
 * Slides a target between two points and tips it over when its Damagable dies. OnStart subscribes
 * Fall to the death event, Fall schedules ResetObject, and both turn the target through TurnTo.
 */
#include "shooter/projectiles/shooting_circle.h"

#include <cmath>

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShootingCircle> registration("ShootingCircle");

/// Goes 0 to length and back, again and again.
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(t, length * 2);
    // fmod keeps the sign of t, so a negative time is shifted into the range. For t = 1.3 and
    // length 1, m is 1.3 and the result 0.7, on the way back.
    if (m < 0) m += length * 2;
    return length - std::fabs(m - length);
}
}  // namespace

void ShootingCircle::Describe(eng::Fields& f) {
    f("usePingPong", usePingPong);
    f("pointA", pointA);
    f("pointB", pointB);
    f("objectToMove", objectToMove);
    f("moveSpeed", moveSpeed, {.unit = "1/s"});
    f.Method("ResetObject", &ShootingCircle::ResetObject);
}

void ShootingCircle::OnStart() {
    damagable.Reset(GetInChildren<QM_Core::Damagable>());
    if (damagable) damagable->OnDead.Add(this, &ShootingCircle::Fall);
}

void ShootingCircle::OnDestroy() {
    // Removes the handler so that a Damagable outliving this target cannot call it.
    if (damagable) damagable->OnDead.Remove(this, &ShootingCircle::Fall);
}

void ShootingCircle::OnUpdate() {
    if (!usePingPong || !pointA || !pointB || !objectToMove) return;
    // At moveSpeed 0.3 the target reaches pointB after about 3.3 s and is back at pointA after
    // about 6.7 s.
    const float u = PingPong(float(world().time().time) * moveSpeed, 1);
    objectToMove->SetPosition(eng::Lerp(pointA->position(), pointB->position(), u));
}

void ShootingCircle::Fall() {
    TurnTo(kDownAngle);
    CallLater("ResetObject", kStandUpDelay, &ShootingCircle::ResetObject);
}

void ShootingCircle::ResetObject() {
    TurnTo(0);
}

void ShootingCircle::TurnTo(float angle) {
    eng::Transform* target = objectToMove.Get();
    if (!target) return;
    const eng::Vec3 current = target->localEulerAngles();
    // The angle is absolute and replaces only x, so repeated falls do not add up.
    const eng::Quat goal = eng::Euler(eng::Vec3(angle, current.y, current.z));
    if (auto* tweens = world().module<eng::Tweens>())
        tweens->Rotate(*target, goal, kTurnSeconds, true);
    else
        target->SetLocalRotation(goal);
}

}  // namespace QM_ShooterSystem
