#pragma once
// A sphere of the city: where waypoints are switched off, for instance.

#include "engine/math/math.h"

namespace eng {
class Fields;
}

namespace Trov::UrbanSystem::Internal {

struct Area {
    eng::Vec3 Center{0};
    float Radius = 0;  ///< m; 0: no area.
    float SqrRadius = 0;

    Area() = default;
    Area(eng::Vec3 center, float radius) : Center(center), Radius(radius), SqrRadius(radius * radius) {}
};

}  // namespace Trov::UrbanSystem::Internal

namespace Trov::PedestrianSystem {

struct Area : UrbanSystem::Internal::Area {
    using UrbanSystem::Internal::Area::Area;
    Area() = default;
    Area(const Area& other) = default;
    Area& operator=(const Area& other) = default;

    void Describe(eng::Fields& f);
};

}  // namespace Trov::PedestrianSystem
