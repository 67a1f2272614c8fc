#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

/// A triangle mesh; static only: under a rigid body it is left out of the compound.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  ///< Local, m.
    std::vector<int> indices;    ///< Three a triangle.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;
};

}  // namespace eng
