/*
 * Registers the component by name and describes its two drawing flags, which nothing here acts on.
 */
#include "core/items/way_points_network.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<WayPointsNetwork> registration("WayPointsNetwork");
}

void WayPointsNetwork::Describe(eng::Fields& f) {
    f("drawPathCount", drawPathCount);
    f("onlyDrawWhenSelected", onlyDrawWhenSelected);
}

}  // namespace QM_Core
