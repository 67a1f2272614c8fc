/*
 * Holds a crossing's kerbs as scene references for layout and as waypoint indices for play.
 * VerifyAssignments prunes the scene lists and ConvertWaypoints derives the indices from them, so
 * a changed kerb list needs converting again before Initialize ties those indices to this crossing
 * and closes it. The stop state isn't stored here: SetStopWaypointsState raises one event per
 * kerb, and GetStopState reads the flag back through the data handler.
 */
#include "city/pedestrians/street_crossing_component.h"

#include <algorithm>

#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "city/pedestrians/waypoint_extension_methods.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem {

using Internal::PedestrianWaypointSettings;
using Internal::WaypointExtensionMethods;

namespace {
eng::ComponentRegistration<StreetCrossingComponent> registration("StreetCrossingComponent");

/// Whether the waypoint is among the other's links, either way.
bool LinkedTo(const PedestrianWaypointSettings& from, const PedestrianWaypointSettings* to) {
    // Compares object addresses, so two waypoints sharing a name are still told apart.
    auto has = [to](const auto& links) {
        return std::any_of(links.begin(), links.end(), [to](const auto& l) { return l.Get() == to; });
    };
    return has(from.neighbors) || has(from.prev);
}

void DropMissing(StreetCrossingComponent::Settings& list) {
    // VerifyAssignments dereferences entries without a check afterwards, so the empty references
    // have to go first.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return !w; }), list.end());
}
}  // namespace

void StreetCrossingComponent::Describe(eng::Fields& f) {
    f("crossingName", _crossingName);
    f("stopWaypoints", _stopWaypoints);
    f("directionWaypoints", _directionWaypoints);
    f("intersectionWaypoints", _intersectionWaypoints);
}

void StreetCrossingComponent::Initialize(Internal::PedestrianWaypointsDataHandler& dataHandler) {
    // Kept without ownership; GetStopState reads through it later, so the handler must outlive its
    // use here.
    _pedestrianWaypointsDataHandler = &dataHandler;
    std::vector<int> valid;
    for (int w : _intersectionWaypoints)
        if (dataHandler.IsWaypointIndexValid(w)) valid.push_back(w);
    dataHandler.SetIntersection(valid, this);
    SetStopWaypointsState(true);
}

void StreetCrossingComponent::SetStopWaypointsState(bool stop) {
    for (int w : _intersectionWaypoints)
        Events::TriggerStopStateChangedEvent(w, stop);
}

// Asks only the first kerb, because SetStopWaypointsState sends every kerb the same value. With no
// kerbs, before Initialize, or with an invalid first index, the answer is false.
bool StreetCrossingComponent::GetStopState() const {
    if (_intersectionWaypoints.empty() || !_pedestrianWaypointsDataHandler) return false;
    int first = _intersectionWaypoints.front();
    return _pedestrianWaypointsDataHandler->IsWaypointIndexValid(first) &&
           _pedestrianWaypointsDataHandler->IsStop(first);
}

void StreetCrossingComponent::ConvertWaypoints(const std::vector<PedestrianWaypointSettings*>& allWaypoints) {
    _intersectionWaypoints.clear();
    // A kerb not found in the list still adds the invalid index, which keeps entries in step with
    // _stopWaypoints; that is why Initialize and GetStopState validate before use.
    for (const auto& stop : _stopWaypoints)
        _intersectionWaypoints.push_back(WaypointExtensionMethods::ToListIndex(stop.Get(), allWaypoints));
}

// Order matters: directions are pruned while kerbs may still be missing, hence the null test on
// each stop, and kerbs are cleaned before the second loop dereferences them. With kerbs A and B
// and one direction linked only to A, the direction stays, B is logged and the result is false.
bool StreetCrossingComponent::VerifyAssignments() {
    DropMissing(_directionWaypoints);
    _directionWaypoints.erase(
        std::remove_if(_directionWaypoints.begin(), _directionWaypoints.end(),
                       [this](const auto& direction) {
                           return std::none_of(_stopWaypoints.begin(), _stopWaypoints.end(), [&](const auto& stop) {
                               return stop && LinkedTo(*direction, stop.Get());
                           });
                       }),
        _directionWaypoints.end());
    DropMissing(_stopWaypoints);
    bool ok = true;
    for (const auto& stop : _stopWaypoints) {
        // An empty direction list makes this false for each kerb, and the loop carries on so that
        // all of them are logged in one run.
        bool linked = std::any_of(_directionWaypoints.begin(), _directionWaypoints.end(),
                                  [&](const auto& direction) { return LinkedTo(*direction, stop.Get()); });
        if (!linked) {
            eng::log::Error("Pedestrian waypoint {} from intersection {} has no direction assigned", stop->name(),
                            object().name());
            ok = false;
        }
    }
    return ok;
}

}  // namespace Trov::PedestrianSystem
