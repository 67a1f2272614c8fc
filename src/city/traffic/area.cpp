/*
 * Hands the circle's centre and radius to the field visitor, then recomputes the square in case
 * the radius changed.
 */
#include "city/traffic/area.h"

#include "engine/data/fields.h"

namespace Trov::TrafficSystem {

void Area::Describe(eng::Fields& f) {
    f("center", center);
    f("radius", radius, {.unit = "m", .min = 0});
    sqrRadius = radius * radius;
}

}  // namespace Trov::TrafficSystem
