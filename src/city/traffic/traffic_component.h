#pragma once
// The traffic system's place in the scene: its settings, and before the first frame it starts the system round the
// player's target with as many cars as the device's tier allows.

#include "city/traffic/area.h"
#include "common/ports/hero_parts.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::TrafficSystem {

class VehiclePool;
struct TrafficOptions;

class TrafficComponent : public eng::Component, public IPlayerTargetUser {
public:
    eng::Ref<eng::Transform> player;
    int Low_NoOfVehicles = 5;
    int Medium_NoOfVehicles = 10;
    int High_NoOfVehicles = 20;
    int nrOfVehicles = 1;  ///< For a tier the three counts do not cover.
    VehiclePool* vehiclePool = nullptr;
    int activeSquareLevels = 1;
    float minDistanceToAdd = -1;  ///< m
    float distanceToRemove = -1;  ///< m
    float yellowLightTime = -1;   ///< s
    float greenLightTime = -1;    ///< s
    int initialActiveVehicles = -1;
    bool useWaypointPriority = false;
    bool lightsOn = false;
    int _defaultPathLength = 5;
    Area disableWaypointsArea;

    /// The entry of the scene, or nullptr.
    static TrafficComponent* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void SetPlayerTarget(eng::Transform* target) override;

    /// The number of cars for a tier value; other values keep the general count.
    int CountForTier(int tier) const;
    TrafficOptions Options() const;

private:
    static inline eng::Ref<TrafficComponent> instance_;
};

}  // namespace Trov::TrafficSystem
