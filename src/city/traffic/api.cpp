/*
 * Every call looks the traffic manager up afresh, so nothing is cached here between calls.
 * Initialize is the one entry that goes through Instance and needs a world to do so; the others go
 * through Ready and have nothing to act on until a manager reports itself initialised. Calls that
 * name a behaviour check the vehicle index before reaching that car's behaviour manager, while the
 * waypoint and steering calls pass the index on as it is.
 */
#include "city/traffic/api.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/traffic_component.h"
#include "city/traffic/traffic_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {

using Internal::TrafficManager;

namespace {
// Folds "no manager" and "manager not yet initialised" into one null, so callers need a single
// test.
TrafficManager* Ready() {
    TrafficManager* m = TrafficManager::Existing();
    return m && m->IsInitialized() ? m : nullptr;
}
}  // namespace

void API::Initialize(eng::Transform* player, int nrOfVehicles, const VehiclePool* vehiclePool,
                     const TrafficOptions& options) {
    // The traffic component's world takes precedence and the player's is used only when there is
    // no component. With neither, the call returns without effect.
    TrafficComponent* entry = TrafficComponent::Instance();
    eng::World* world = entry ? &entry->world() : (player ? &player->world() : nullptr);
    if (!world) return;
    if (TrafficManager* m = TrafficManager::Instance(*world)) m->Initialize(player, nrOfVehicles, vehiclePool, options);
}

bool API::IsInitialized() {
    return Ready() != nullptr;
}

void API::SetPlayer(eng::Transform* player) {
    if (TrafficManager* m = Ready()) m->SetPlayer(player);
}

void API::StartVehicleBehaviour(const char* name, int vehicleIndex, const std::vector<BehaviourParameter>& parameters) {
    TrafficManager* m = Ready();
    if (!m || !m->allVehiclesData()->IsValid(vehicleIndex)) return;
    m->allVehiclesData()->Behaviours(vehicleIndex).StartBehaviour(name, parameters);
}

void API::StopVehicleBehaviour(const char* name, int vehicleIndex) {
    TrafficManager* m = Ready();
    if (!m || !m->allVehiclesData()->IsValid(vehicleIndex)) return;
    m->allVehiclesData()->Behaviours(vehicleIndex).StopBehaviour(name);
}

VehicleBehaviour* API::GetVehicleBehaviour(const char* name, int vehicleIndex) {
    TrafficManager* m = Ready();
    if (!m || !m->allVehiclesData()->IsValid(vehicleIndex)) return nullptr;
    return m->allVehiclesData()->Behaviours(vehicleIndex).FindOrWarn(name);
}

void API::AddWaypointAndClear(int waypointIndex, int vehicleIndex) {
    if (TrafficManager* m = Ready()) m->AddWaypointAndClear(waypointIndex, vehicleIndex);
}

bool API::AllPreviousWaypointsAreFree(int waypointIndex, int vehicleIndex, bool ignoreTime) {
    TrafficManager* m = Ready();
    // False before initialisation, which keeps a caller such as ChangeLane in its lane.
    return m && m->AllPreviousWaypointsAreFree(waypointIndex, vehicleIndex, ignoreTime);
}

float API::GetSteeringAngle(int vehicleIndex) {
    TrafficManager* m = Ready();
    // The fallback 0 is also the angle of straight wheels, so it does not tell a caller that the
    // system is not ready.
    return m ? m->GetSteeringAngle(vehicleIndex) : 0;
}

int API::GetVehicleIndex(const eng::Object* vehicle) {
    TrafficManager* m = Ready();
    return m ? m->allVehiclesData()->GetVehicleIndex(vehicle) : -1;
}

}  // namespace Trov::TrafficSystem
