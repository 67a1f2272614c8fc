#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

/// The convex hull of a point cloud; may be part of a rigid body.
class ConvexCollider : public Collider {
public:
    std::vector<Vec3> points;  ///< Local, m; at least four, not all in one plane.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;
};

}  // namespace eng
