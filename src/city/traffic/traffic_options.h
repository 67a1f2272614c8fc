#pragma once
// How the traffic system runs, as its scene entry hands it over. Negative values leave the choice to the system.

#include "city/traffic/area.h"

namespace Trov::TrafficSystem {

struct TrafficOptions {
    int activeSquaresLevel = 1;      ///< Cells round the player's in which cars appear.
    float minDistanceToAdd = -1;     ///< m; nearer than this a car appears only out of sight. Negative: 1.5 cells.
    float distanceToRemove = -1;     ///< m beyond which an unseen car is taken back. Negative: 2.5 cells.
    float yellowLightTime = -1;      ///< s; negative: the junction's own.
    float greenLightTime = -1;       ///< s; negative: the junction's own.
    int initialActiveVehicles = -1;  ///< Cars placed at the start; negative: all of them.
    bool useWaypointPriority = false;
    bool lightsOn = false;      ///< Head lamps lit.
    int defaultPathLength = 5;  ///< Waypoints a car knows ahead.
    Area disableWaypointsArea;
};

}  // namespace Trov::TrafficSystem
