#pragma once
// A signed axis of a transform, as content names the way a bone points.

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace QM_Core {

enum class DirectionAxis : int32_t {
    PositiveX = 0,
    NegativeX = 1,
    PositiveY = 2,
    NegativeY = 3,
    PositiveZ = 4,
    NegativeZ = 5,
};
constexpr auto EnumNames(DirectionAxis) {
    return eng::NameList("PositiveX", "NegativeX", "PositiveY", "NegativeY", "PositiveZ", "NegativeZ");
}

/// The axis in the space of the rotation: x right, y up, z forward.
inline eng::Vec3 AxisVector(eng::Quat rotation, DirectionAxis axis) {
    switch (axis) {
        case DirectionAxis::PositiveX:
            return rotation * eng::kRight;
        case DirectionAxis::NegativeX:
            return -(rotation * eng::kRight);
        case DirectionAxis::PositiveY:
            return rotation * eng::kUp;
        case DirectionAxis::NegativeY:
            return -(rotation * eng::kUp);
        case DirectionAxis::PositiveZ:
            return rotation * eng::kForward;
        case DirectionAxis::NegativeZ:
            return -(rotation * eng::kForward);
    }
    return rotation * eng::kForward;
}

}  // namespace QM_Core
