#pragma once
// The helicopter's ground enemy: a missile launcher that fires at the helicopter while it is within range, turning
// its launcher after it, and otherwise may patrol between points. Destroyed, it falls apart.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class NavAgent;
}  // namespace eng

namespace QM_Core {
class Damagable;
}

namespace Skarn {

class EnemyAI : public eng::Component {
public:
    int Health = 100;
    float Range = 200;          ///< m to the helicopter within which it engages.
    float Firing_Interval = 5;  ///< s between missiles.
    float LastFiring_Time = 0;  ///< Game time, s.
    std::string EnemyMissile;   ///< Template; its rigid body may sit on a child.
    eng::Ref<eng::Transform> Firing_Point;
    eng::Ref<eng::Transform> MissileLauncher;
    bool isExploded = false;
    eng::Ref<eng::Object> SpritePointer;
    eng::Ref<eng::Collider> MainCollider;
    std::vector<eng::Ref<eng::Collider>> colliders;  ///< Debris, switched on when it falls apart.
    std::vector<eng::Ref<eng::Transform>> PatrollingPoints;
    bool isPatrolling = false;
    eng::Ref<eng::Transform> target;  ///< The patrol point it is heading for.
    float LastTimeDecision = -31;     ///< Game time, s.
    float DecisionPeriod = 30;        ///< s
    eng::Ref<eng::NavAgent> agent;
    float Accuracy = 5;  ///< The aim errs by up to 10 − Accuracy m on each axis.
    /// The health component that weapons hurt (found on the same object); its losses reach GetDamage.
    eng::Ref<QM_Core::Damagable> health;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    void GetDamage(int damage);

private:
    void OnHealthHit();
    void Fire(eng::Vec3 helicopter);
    /// A missile placed at that point: from the weapons pool when the scene has one.
    eng::Object* TakeMissile(eng::Vec3 from);
    void Follow(eng::Vec3 helicopter);
    void Patrol();
    void Decide();
};

}  // namespace Skarn
