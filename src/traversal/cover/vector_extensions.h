#pragma once
// Small vector helpers of the cover system, shared with the shooting side.

#include "engine/math/math.h"

namespace QM_CoverSystem {

struct VectorExtensions {
    /// The same vector at another height.
    static eng::Vec3 SetY(eng::Vec3 v, float newY) { return {v.x, newY, v.z}; }
};

}  // namespace QM_CoverSystem
