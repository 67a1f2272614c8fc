/*
 * Describes a path by its one field, the points in metres.
 */
#include "city/connection_curve.h"

#include "engine/data/fields.h"

namespace Trov::UrbanSystem::Internal {

void Path::Describe(eng::Fields& f) {
    f("points", points, {.unit = "m"});
}

}  // namespace Trov::UrbanSystem::Internal
