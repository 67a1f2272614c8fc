/*
 * Binds a scene waypoint's links and marks to named fields, and prunes links whose targets no
 * longer exist.
 */
#include "city/waypoint_settings_base.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace Trov::UrbanSystem::Internal {

namespace {
eng::ComponentRegistration<WaypointSettingsBase> registration("WaypointSettingsBase");

// Links that test false are removed in place and the rest keep their order, so [A, gone, B]
// becomes [A, B].
void DropMissing(std::vector<eng::Ref<WaypointSettingsBase>>& links) {
    links.erase(std::remove_if(links.begin(), links.end(), [](const auto& link) { return !link; }), links.end());
}
}  // namespace

void WaypointSettingsBase::Describe(eng::Fields& f) {
    f("neighbors", neighbors);
    f("prev", prev);
    f("draw", draw);
    f("inView", inView);
    f("position", position, {.unit = "m"});
    f("priorityLocked", priorityLocked);
    f("priority", priority, {.min = 0});
    f("triggerEvent", triggerEvent);
    f("eventData", eventData);
    f("distance", distance);
    f("penaltyLocked", penaltyLocked);
    f("penalty", penalty);
}

void WaypointSettingsBase::VerifyAssignments(bool showPrevsWarning) {
    DropMissing(neighbors);
    DropMissing(prev);
    // Both lists are pruned before this test, so a waypoint whose only prev has gone counts as
    // having none and is reported too.
    if (showPrevsWarning && prev.empty())
        eng::log::Warning(
            "Waypoint {} has no prevs. Please regenerate this road or connection if this is not intended.", name());
}

}  // namespace Trov::UrbanSystem::Internal
