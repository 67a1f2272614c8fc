#pragma once

#include "core/util/savable.h"
#include "engine/math/math.h"

namespace QM_Core {

struct Vector3SaveData {
    float x = 0, y = 0, z = 0;

    Vector3SaveData() = default;
    explicit Vector3SaveData(eng::Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    eng::Vec3 GetVector() const { return {x, y, z}; }
    /// The rotation whose Euler angles in degrees are x, y, z.
    eng::Quat GetQuaternion() const { return eng::Euler(GetVector()); }
};

struct PlayerSaveData : SaveData {
    Vector3SaveData position;
    Vector3SaveData rotation;  ///< Euler degrees, each in [0, 360).
};

}  // namespace QM_Core
