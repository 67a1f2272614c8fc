#pragma once
// Something that breaks when its Damagable dies: its own collider goes, and its pieces fall apart.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace QM_Core {
class Damagable;
}

namespace QM_ShooterSystem {

class DestructionHandler : public eng::Component {
public:
    static constexpr float kBreakForce = 10;  ///< Impulse the pieces fly apart with.
    static constexpr float kBreakRadius = 5;  ///< m

    eng::Ref<QM_Core::Damagable> damagable;             ///< Found on the same object at creation when not set.
    std::vector<eng::Ref<eng::RigidBody>> rigidbodies;  ///< The pieces, kinematic until the break.
    eng::Event<> OnDestrucion;
    eng::Ref<eng::Collider> collider;  ///< Found on the same object at creation.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HandleDestruction();
};

}  // namespace QM_ShooterSystem
