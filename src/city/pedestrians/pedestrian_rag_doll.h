#pragma once
// Put on a walker's ragdoll copy: remembers how the copy lay when it was made and puts it back between uses.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace Trov::PedestrianSystem {

class PedestrianRagDoll : public eng::Component {
public:
    virtual void Initialize();
    virtual void ResetRagDoll();
    /// Where the first body is: the ragdoll's place.
    eng::Vec3 GetPosition() const;

private:
    std::vector<eng::Ref<eng::RigidBody>> _rigidbodies;
    std::vector<eng::Ref<eng::Collider>> _colliders;
    std::vector<eng::Vec3> _initialPositions;  ///< Bodies first, then colliders.
    std::vector<eng::Quat> _initialRotations;
    eng::Vec3 _initialPosition{0};
    eng::Quat _initialRotation = eng::Identity();
};

}  // namespace Trov::PedestrianSystem
