#pragma once
// Questions asked of the walkers' network by waypoint index: fields, flags and the links a walker of a type may
// take. Links are walked both ways.

#include <string>
#include <vector>

#include "city/intersection.h"
#include "city/pedestrians/pedestrian_waypoint.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsData;

class PedestrianWaypointsDataHandler : public UrbanSystem::Internal::IPedestrianWaypointsDataHandler {
public:
    explicit PedestrianWaypointsDataHandler(PedestrianWaypointsData& data);

    int count() const { return int(waypoints_->size()); }
    PedestrianWaypoint& GetWaypoint(int i) { return (*waypoints_)[i]; }
    /// False, with the reason in the log, for an index outside the network.
    bool IsWaypointIndexValid(int i) const;
    PedestrianWaypoint* GetWaypointWithValidation(int i);

    eng::Vec3 GetPosition(int i) const { return at(i)._position; }
    float GetLaneWidth(int i) const { return at(i)._laneWidth; }
    eng::Vec3 GetLeftDirection(int i) const { return at(i)._leftDirection; }
    const std::string& GetName(int i) const { return at(i)._name; }
    const std::vector<int>& GetNeighbors(int i) const { return at(i)._neighbors; }
    const std::vector<int>& GetPrevs(int i) const { return at(i)._prev; }
    const std::vector<PedestrianTypes>& GetAllowedPedestrians(int i) const { return at(i)._allowedPedestrians; }
    const std::string& GetEventData(int i) const { return at(i)._eventData; }
    UrbanSystem::Internal::IIntersection* GetAssociatedIntersection(int i) const {
        return at(i)._associatedIntersection;
    }

    bool HasNeighbors(int i) const { return !at(i)._neighbors.empty(); }
    bool HasPrev(int i) const { return !at(i)._prev.empty(); }
    bool HasIntersection(int i) const { return at(i)._associatedIntersection != nullptr; }
    bool IsStop(int i) const { return at(i)._stop; }
    bool IsCrossing(int i) const { return at(i)._crossing; }
    bool IsTriggerEvent(int i) const { return at(i)._triggerEvent; }
    bool IsTemporaryDisabled(int i) const { return at(i)._temporaryDisabled; }

    void SetStopValue(int i, bool value);
    void SetTemperaryDisabledValue(int i, bool value) { (*waypoints_)[i]._temporaryDisabled = value; }
    void SetTemperaryDisabledValue(const std::vector<int>& indices, bool value);
    void SetIntersection(int i, UrbanSystem::Internal::IIntersection* intersection);
    void SetIntersection(const std::vector<int>& indices, UrbanSystem::Internal::IIntersection* intersection) override;

    /// The forward links a walker of `type` may take: allowed for it and not disabled, in stored order.
    std::vector<int> GetNeighborsWithConditions(int i, PedestrianTypes type) const;
    std::vector<int> GetPrevsWithConditions(int i, PedestrianTypes type) const;
    /// Usable backward links, then usable forward ones.
    std::vector<int> GetPossibleWaypoints(int i, PedestrianTypes type) const;

private:
    const PedestrianWaypoint& at(int i) const { return (*waypoints_)[i]; }
    std::vector<int> Usable(const std::vector<int>& links, PedestrianTypes type) const;

    std::vector<PedestrianWaypoint>* waypoints_;
};

}  // namespace Trov::PedestrianSystem::Internal
