#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   ///< End to end, caps included, m; never less than twice the radius.
    int direction = 1;  ///< Axis of the capsule: 0 x, 1 y, 2 z.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;
};

}  // namespace eng
