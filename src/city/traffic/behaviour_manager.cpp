/*
 * Start and stop requests reach a behaviour through a linear search by name. Each update rebuilds
 * the active list from IsActive, then executes those behaviours in the order they were handed over
 * and merges their results one by one. They all receive the same MovementInfo by reference, so a
 * change made by an earlier one is seen by the later ones.
 */
#include "city/traffic/behaviour_manager.h"

#include <string>

#include "common/game_debug_zorv.h"

namespace Trov::TrafficSystem::Internal {

BehaviourManager::BehaviourManager(int vehicleIndex, std::vector<std::unique_ptr<VehicleBehaviour>> behaviours)
    : _vehicleIndex(vehicleIndex), _behaviours(std::move(behaviours)) {}

// OnDestroy runs here, before the member vector frees anything, so all the behaviours still exist
// while each cleans up. CurveSlowDown relies on it to leave a static event.
BehaviourManager::~BehaviourManager() {
    for (auto& b : _behaviours)
        b->OnDestroy();
}

VehicleBehaviour* BehaviourManager::Find(std::string_view name) const {
    for (auto& b : _behaviours)
        if (b->Name == name) return b.get();
    return nullptr;
}

VehicleBehaviour* BehaviourManager::FindOrWarn(std::string_view name) const {
    VehicleBehaviour* b = Find(name);
    if (!b) {
        GameDebugZorv::LogWarning("Behaviour {} not found on vehicle index {}", name, _vehicleIndex);
        GameDebugZorv::LogError("{} not found", name);
    }
    return b;
}

void BehaviourManager::StartBehaviour(std::string_view name, const std::vector<BehaviourParameter>& parameters) {
    VehicleBehaviour* b = FindOrWarn(name);
    if (!b) return;
    // Parameters go in after Start, so they are applied on top of whatever starting resets.
    b->Start();
    b->SetParams(parameters);
}

void BehaviourManager::StopBehaviour(std::string_view name) {
    if (VehicleBehaviour* b = FindOrWarn(name)) b->Stop();
}

void BehaviourManager::StopAll() {
    for (auto& b : _behaviours)
        b->Stop();
    _active.clear();
}

BehaviourResult BehaviourManager::ExecuteBehaviour(MovementInfo& movement, float requiredBrake, bool stopTargetReached,
                                                   eng::Vec3 stopPosition, int currentGear, eng::Vec3 frontPosition) {
    _active.clear();
    for (auto& b : _behaviours)
        if (b->IsActive()) _active.push_back(b.get());
    // Priority 0 is the neutral start: ordinary results blend into it, and the first one with a
    // higher priority replaces it whole.
    BehaviourResult merged(0);
    // A snapshot: what a behaviour starts or stops from here on takes effect at the next update. Kept as a member
    // so that its storage lasts from one update to the next.
    _merging = _active;
    for (VehicleBehaviour* b : _merging)
        merged.Merge(b->Execute(movement, requiredBrake, stopTargetReached, stopPosition, currentGear), frontPosition);
    return merged;
}

}  // namespace Trov::TrafficSystem::Internal
