/*
 * A box collider that adds only its edge lengths to the settings every collider has.
 */
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1};  ///< Edge lengths, m.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;
};

}  // namespace eng
