#pragma once
// A pooled missile: each physics step it turns toward its target, when it has one, and flies on along its nose at
// its speed; on its first contact it leaves its pooled explosion, which does the harm, and switches itself off.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace Skarn {

class MissileScript : public eng::Component {
public:
    float damage = 25;  ///< Kept for a direct hit; the explosion template does the harm.
    std::string explosionPrefab;
    eng::Ref<eng::RigidBody> rb;
    eng::Ref<eng::Collider> col;
    bool isEnemyMissile = false;
    bool MissilesAutoAim = true;
    float speed = 120;  ///< m/s
    float rotationSpeed = 6;
    eng::Ref<eng::Transform> target;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;

    void SetTarget(eng::Transform* newTarget) { target.Reset(newTarget); }
    void DisableObject();
};

}  // namespace Skarn
