#pragma once
// Extends a walker's path when it needs a new target: a random allowed link that does not turn back, sharp bends
// passed at once, and crossings announced. Also runs every walker's behaviours once a frame.

#include <span>
#include <vector>

#include "city/pedestrians/pedestrian_system_constants.h"

namespace Trov::PedestrianSystem {
class Pedestrian;
}

namespace eng {
class Random;
}

namespace Trov::PedestrianSystem::Internal {

class AllPedestrians;
class PedestrianWaypointManager;
class PedestrianWaypointsDataHandler;

class PedestrianAI {
public:
    /// Sharp bends passed in a row by one request at most; a loop of nothing but sharp bends ends there.
    static constexpr int kMaxSkips = 8;

    PedestrianAI(PedestrianWaypointManager& waypoints, PedestrianWaypointsDataHandler& data,
                 AllPedestrians& pedestrians, int defaultPathLength, eng::Random& random);

    void RequestWaypoint(int index, bool forceSkip);
    int GetNewWaypointIndex(int currentWaypoint, int index, PedestrianTypes type);
    void UpdatePedestrians(std::span<const float> turnAngles);

private:
    /// One pass of the request; true when a sharp bend was skipped and the request must run again.
    bool RequestOnce(int index, bool forceSkip);

    std::vector<Pedestrian*> _activePedestrians;
    PedestrianWaypointManager* _waypointManager;
    PedestrianWaypointsDataHandler* _pedestrianWaypointsDataHandler;
    AllPedestrians* _allPedestrians;
    int _defaultPathLength;
    eng::Random* random_;
};

}  // namespace Trov::PedestrianSystem::Internal
