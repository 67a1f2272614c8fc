#pragma once
// A pooled machine-gun round: it flies on its own body, and on its first contact leaves a pooled burst, hurts what
// it struck, shoves it and switches itself off; unspent, it switches itself off after its lifetime.

#include <string>

#include "engine/scene/component.h"

namespace eng {
class Collider;
}

namespace Skarn {

class Bullet : public eng::Component {
public:
    float damage = 5;
    float lifeTime = 3;  ///< s
    std::string explosionPrefab;
    float explosionForce = 10;
    float explosionRadius = 1;  ///< m
    float upwardModifier = 1;   ///< m

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnContactEnter(const eng::Contact& contact) override;

    void DisableObject();

    /// Hurts the health component behind that collider, through its hit bone when it has one.
    static void ApplyDamage(eng::Collider* collider, float damage);
};

}  // namespace Skarn
