#pragma once
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< m; the largest axis of the scale applies.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;
};

}  // namespace eng
