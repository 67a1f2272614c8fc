#pragma once
// An axis-aligned box, for colliders, meshes and culling alike.

#include <cmath>

#include "engine/math/math.h"

namespace eng {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }  ///< Half the size.
    Vec3 size() const { return max - min; }
    /// True for the inverted box of Empty(), which takes the first point it encapsulates.
    bool empty() const { return max.x < min.x; }
    bool Contains(Vec3 p) const;
    void Encapsulate(Vec3 p);
    void Encapsulate(const Bounds& b);
    /// The box around this one carried through `m`.
    Bounds Transformed(const Mat4& m) const;
    static Bounds Empty() { return {Vec3(INFINITY), Vec3(-INFINITY)}; }
};

}  // namespace eng
