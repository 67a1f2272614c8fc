/*
 * Finds a walk in two stages: both end points are snapped to their nearest usable waypoints, then
 * an A* search runs over the links between those two. The waypoint data is borrowed and must
 * outlive this object. A search keeps its working arrays to itself, indexed by waypoint.
 */
#include "city/pedestrians/path_finding_manager.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "city/pedestrians/pedestrian_waypoints_data_handler.h"

namespace Trov::PedestrianSystem::Internal {

// An empty list of allowed types shuts the waypoint to everyone.
bool PathFindingManager::Usable(int waypoint, PedestrianTypes type) const {
    if (data_->IsTemporaryDisabled(waypoint)) return false;
    const std::vector<PedestrianTypes>& allowed = data_->GetAllowedPedestrians(waypoint);
    return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}

int PathFindingManager::NearestWaypoint(eng::Vec3 position, PedestrianTypes type) const {
    int best = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < data_->count(); ++i) {
        if (!Usable(i, type)) continue;
        // Squared lengths sort like true ones and spare the root. The strict comparison below
        // keeps the lower index on a tie.
        float d = eng::SqrLength(data_->GetPosition(i) - position);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::vector<int> PathFindingManager::GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type) const {
    int start = NearestWaypoint(from, type), goal = NearestWaypoint(to, type);
    if (start == PedestrianSystemConstants::INVALID_WAYPOINT_INDEX ||
        goal == PedestrianSystemConstants::INVALID_WAYPOINT_INDEX)
        return {};
    // A* with the straight-line distance, which never overestimates a walk; ties go to the lower index.
    size_t n = size_t(data_->count());
    // Best known cost from the start; infinity marks a waypoint not reached yet.
    std::vector<float> walked(n, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(n, PedestrianSystemConstants::INVALID_WAYPOINT_INDEX);
    std::vector<bool> done(n, false);
    using Entry = std::pair<float, int>;
    // Ordered by cost so far plus the straight line to the goal, smallest first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    eng::Vec3 end = data_->GetPosition(goal);
    walked[size_t(start)] = 0;
    open.push({eng::Length(end - data_->GetPosition(start)), start});
    while (!open.empty()) {
        int current = open.top().second;
        open.pop();
        // A cheaper way pushes a second entry instead of changing the first. If a waypoint is
        // queued at 9 and later at 7, the 7 is handled and the 9 is dropped here.
        if (done[size_t(current)]) continue;
        done[size_t(current)] = true;
        if (current == goal) break;
        eng::Vec3 here = data_->GetPosition(current);
        for (int next : data_->GetPossibleWaypoints(current, type)) {
            float cost = walked[size_t(current)] + eng::Length(data_->GetPosition(next) - here);
            // A finished waypoint already has its shortest cost, because the straight-line
            // estimate never drops by more than the length of the link walked.
            if (done[size_t(next)] || cost >= walked[size_t(next)]) continue;
            walked[size_t(next)] = cost;
            cameFrom[size_t(next)] = current;
            open.push({cost + eng::Length(end - data_->GetPosition(next)), next});
        }
    }
    // The goal is marked done before the loop breaks, so an unmarked goal means that the queue ran
    // dry without reaching it.
    if (!done[size_t(goal)]) return {};
    std::vector<int> path;
    // Walks back from the goal; the start has no predecessor, which ends the loop. When both
    // points snap to the same waypoint the path is that one index.
    for (int w = goal; w != PedestrianSystemConstants::INVALID_WAYPOINT_INDEX; w = cameFrom[size_t(w)])
        path.push_back(w);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace Trov::PedestrianSystem::Internal
