/*
 * Registers the SwingLedge component by name and exposes its drawing settings as data fields, with
 * the radius limited to zero or more.
 */
#include "core/sensing/swing_ledge.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_SwingSystem {
namespace {
eng::ComponentRegistration<SwingLedge> registration("SwingLedge");
}

void SwingLedge::Describe(eng::Fields& f) {
    f("showHookPoint", showHookPoint);
    f("gizmosRadius", gizmosRadius, {.unit = "m", .min = 0});
    f("hookPoint", hookPoint, {.unit = "m"});
}

}  // namespace QM_SwingSystem
