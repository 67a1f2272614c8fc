/*
 * Chooses the waypoint where a pedestrian may spawn, in two steps. One of the two public choices
 * picks a grid cell, at random or by direction, and GetPossibleWaypoint then picks among that
 * cell's waypoints for the pedestrian type. INVALID_WAYPOINT_INDEX stands for no result, so
 * callers must check for it. Random draws come from the world's "walkers" sequence, which the
 * behaviours use too, so an added or removed draw shifts the later ones.
 */
#include "city/pedestrians/default_pedestrian_delegates.h"

#include "city/pedestrians/pedestrian_manager.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

using C = PedestrianSystemConstants;

// Position and direction are ignored; they are there so that both choices take the same arguments.
int DefaultPedestrianDelegates::GetRandomSpawnWaypoint(const std::vector<UrbanSystem::Internal::CellIndex>& neighbors,
                                                       eng::Vec3, eng::Vec3, PedestrianTypes type, bool usePriority) {
    PedestrianManager* manager = PedestrianManager::Existing();
    if (!manager || neighbors.empty()) return C::INVALID_WAYPOINT_INDEX;
    auto cell = neighbors[size_t(manager->world().random("walkers").Range(0, int(neighbors.size())))];
    return GetPossibleWaypoint(cell, type, usePriority);
}

int DefaultPedestrianDelegates::GetForwardSpawnWaypoint(const std::vector<UrbanSystem::Internal::CellIndex>& neighbors,
                                                        eng::Vec3 position, eng::Vec3 direction, PedestrianTypes type,
                                                        bool usePriority) {
    PedestrianManager* manager = PedestrianManager::Existing();
    if (!manager || !manager->GetGridData()) return C::INVALID_WAYPOINT_INDEX;
    UrbanSystem::Internal::CellIndex best{0, 0};
    float bestAngle = 180;
    for (auto cell : neighbors) {
        // Compares the viewing direction with the way to each cell's centre position. Angles of
        // 40, 15 and 90 degrees pick the second cell, and a tie keeps the earlier one.
        float angle = eng::Angle(direction, manager->GetGridData()->GetCellPosition(cell) - position);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = cell;
        }
    }
    return GetPossibleWaypoint(best, type, usePriority);
}

int DefaultPedestrianDelegates::GetPossibleWaypoint(UrbanSystem::Internal::CellIndex cell, PedestrianTypes type,
                                                    bool usePriority) {
    PedestrianManager* manager = PedestrianManager::Existing();
    if (!manager || !manager->GetGridData()) return C::INVALID_WAYPOINT_INDEX;
    std::vector<UrbanSystem::Internal::SpawnWaypoint> candidates =
        manager->GetGridData()->GetPedestrianSpawnWaypointsForCell(cell, int(type));
    // A cell may have no waypoint for this type, and the draw below needs at least one entry.
    if (candidates.empty()) return C::INVALID_WAYPOINT_INDEX;
    eng::Random& random = manager->world().random("walkers");
    if (!usePriority) return candidates[size_t(random.Range(0, int(candidates.size())))]._waypointIndex;
    int total = 0;
    for (const auto& c : candidates)
        total += c._priority;
    // A total of 0 or 1 leaves nothing to draw, so r is fixed at 1.
    int r = total <= 1 ? 1 : random.Range(1, total);
    int sum = 0;
    for (const auto& c : candidates) {
        // The first waypoint whose running sum reaches r is taken. Priorities 1, 3 and 2 with r =
        // 4 give sums of 1 and 4, so the second is returned. If all priorities are 0, the sum
        // never reaches 1 and the result is invalid.
        sum += c._priority;
        if (sum >= r) return c._waypointIndex;
    }
    return C::INVALID_WAYPOINT_INDEX;
}

}  // namespace Trov::PedestrianSystem::Internal
