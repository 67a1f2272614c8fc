/*
 * Loads and checks a scene waypoint, and spreads walker types over the network. The spread is a
 * breadth-first walk along neighbors, in which locked waypoints are borders.
 */
#include "city/pedestrians/pedestrian_waypoint_settings.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
eng::ComponentRegistration<PedestrianWaypointSettings> registration("PedestrianWaypointSettings");

// Content can hold a number that matches no enumerator, so the value is looked up in the enum's
// name table.
bool IsWalkerType(PedestrianTypes type) {
    for (const eng::EnumName& entry : eng::EnumTableOf<PedestrianTypes>())
        if (entry.value == static_cast<int64_t>(type)) return true;
    return false;
}
}  // namespace

void PedestrianWaypointSettings::Describe(eng::Fields& f) {
    WaypointSettingsBase::Describe(f);
    f("allowedPedestrians", _allowedPedestrians);
    f("left", _left);
    f("laneWidth", _laneWidth, {.unit = "m", .min = 0});
    f("pedestrianLocked", _pedestrianLocked);
    f("inIntersection", _inIntersection);
    f("crossing", _crossing);
}

void PedestrianWaypointSettings::ResetProperties() {
    _inIntersection = false;
    _crossing = false;
}

void PedestrianWaypointSettings::VerifyAssignments(bool showPrevsWarning) {
    WaypointSettingsBase::VerifyAssignments(showPrevsWarning);
    auto& types = _allowedPedestrians;
    types.erase(std::remove_if(types.begin(), types.end(), [](PedestrianTypes t) { return !IsWalkerType(t); }),
                types.end());
}

void PedestrianWaypointSettings::SetPedestrianTypesForAllNeighbors(const std::vector<PedestrianTypes>& types) {
    // Unlocked first, or the walk would skip its own starting point.
    _pedestrianLocked = false;
    std::deque<PedestrianWaypointSettings*> queue{this};
    std::set<const PedestrianWaypointSettings*> seen{this};
    while (!queue.empty()) {
        PedestrianWaypointSettings* w = queue.front();
        queue.pop_front();
        // Skipped before its links are read: in A, B, C, D with C locked, a walk from A changes A
        // and B, and reaches D only by another way.
        if (w->_pedestrianLocked) continue;
        w->_allowedPedestrians = types;
        for (const auto& link : w->neighbors) {
            auto* next = dynamic_cast<PedestrianWaypointSettings*>(link.Get());
            // Marking on entry to the queue lets loops end and handles each waypoint once. Links
            // to other kinds of waypoint cast to null and are passed over.
            if (next && seen.insert(next).second) queue.push_back(next);
        }
    }
    if (!types.empty()) _pedestrianLocked = true;
    eng::log::Info("Done");
}

}  // namespace Trov::PedestrianSystem::Internal
