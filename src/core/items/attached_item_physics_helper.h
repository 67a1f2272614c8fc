#pragma once
// Damps an item that swings on a joint from the body: it swings freely while the bone moves and settles once the
// bone is still, the damping easing between the two at one unit a second.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Joint;
class RigidBody;
}  // namespace eng

namespace QM_Core {

class AttachedItemPhysicsHelper : public eng::Component {
public:
    eng::Ref<eng::Joint> joint;  ///< The object's own when not set.
    eng::Ref<eng::RigidBody> rb;
    float freeSwingAngularDrag = 0.05f;  ///< 1/s while the bone moves.
    float staticAngularDrag = 5;         ///< 1/s once it rests.
    float movementThreshold = 0.001f;    ///< m², the most a resting bone moves in a frame.
    eng::Vec3 lastPosition{0};
    eng::Quat lastRotation = eng::Identity();
    float currentAngularDrag = 0;  ///< 1/s

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::Transform* Connected() const;
};

}  // namespace QM_Core
