/*
 * Registers the component under the name "NavLink" and describes its three fields, giving the
 * radius a minimum of 0.05 m.
 */
#include "engine/navigation/nav_link.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {
ComponentRegistration<NavLink> registration("NavLink");
}

void NavLink::Describe(Fields& f) {
    f("end", end);
    f("bidirectional", bidirectional);
    f("radius", radius, {.unit = "m", .min = 0.05});
}

}  // namespace eng
