#pragma once
// A circle on the map: the part of the lanes that is closed to traffic.

#include "engine/math/math.h"

namespace eng {
class Fields;
}

namespace Trov::TrafficSystem {

struct Area {
    eng::Vec3 center{0};
    float radius = 0;     ///< m.
    float sqrRadius = 0;  ///< m², kept with the radius.

    Area() = default;
    Area(eng::Vec3 c, float r) : center(c), radius(r), sqrRadius(r * r) {}
    void Describe(eng::Fields& f);
};

}  // namespace Trov::TrafficSystem
