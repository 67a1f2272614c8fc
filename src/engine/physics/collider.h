#pragma once
// The shapes that physics collides and queries: a collider is a component on a scene object.
// Without a rigid body in itself or a parent it is static (it may still be moved by writing its transform);
// under a rigid body it becomes one child of the body's compound. A trigger never collides, it only reports
// who overlaps it.

#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class RigidBody;
class Physics;
struct ColliderSlot;

/// What a collider is, in its own space, before the transform's scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Convex, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2;                           ///< Capsule: end to end, both caps included.
    int axis = 1;                               ///< Capsule: 0 x, 1 y, 2 z.
    const std::vector<Vec3>* points = nullptr;  ///< Convex and mesh.
    const std::vector<int>* indices = nullptr;  ///< Mesh: three a triangle.
};

/// One touch between two colliders, seen from the receiver.
struct Contact {
    Collider* collider = nullptr;  ///< The receiver's collider.
    Collider* otherCollider = nullptr;
    RigidBody* otherBody = nullptr;  ///< Empty for a static collider.
    Vec3 point{0};
    Vec3 normal{0};            ///< Unit, pointing toward the receiver.
    Vec3 relativeVelocity{0};  ///< The other's velocity minus the receiver's at the point, before the solver, m/s.
    Vec3 impulse{0};           ///< Total impulse of this step on the receiver, N·s.
    int pointCount = 0;
};

ColliderSlot* SlotOf(const Collider&);

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};         ///< Local offset of the shape, m.
    float friction = 0.6f;  ///< Coulomb coefficient; the pair uses the product of both.
    float bounciness = 0;   ///< 0 keeps nothing of the approach speed, 1 all of it.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The shape as the physics sees it; empty sizes are refused when the collider is enabled.
    virtual ShapeDesc Shape() const = 0;
    /// Rebuilds the shape after its settings were changed at run time.
    void Refresh();

    /// The rigid body whose compound this collider is part of, if any.
    RigidBody* attachedRigidBody() const;
    /// World bounds of the shape, also while disabled.
    Bounds bounds() const;
    /// The point of the shape nearest to `point`, in world space; `point` itself when inside. Also while disabled.
    Vec3 ClosestPoint(Vec3 point) const;

protected:
    /// Shape-specific closest point in the collider's unscaled local space, centre applied.
    virtual Vec3 LocalClosestPoint(Vec3 local) const;
    /// Checks the sizes; false, with a log line naming the collider, when one is zero or not finite.
    bool CheckShape() const;

private:
    friend class Physics;
    friend struct PhysicsWorld;
    friend ColliderSlot* SlotOf(const Collider&);
    ColliderSlot* slot_ = nullptr;
};

}  // namespace eng
