#pragma once
// The pedestrian system's place in the scene: its settings, and before the first frame it starts the system
// round the player's target with as many walkers as the device's tier allows.

#include <vector>

#include "city/pedestrians/area.h"
#include "common/ports/hero_parts.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::PedestrianSystem {

class PedestrianPool;
class PedestrianSystemOptions;

/// The settings both entries share.
struct PedestrianSystemSettings {
    int _nrOfPedestrians = 1;
    PedestrianPool* _pedestrianPool = nullptr;
    float _minDistanceToAdd = -1;  ///< m; negative: from the grid.
    float _distanceToRemove = -1;  ///< m; negative: from the grid.
    int _initialActivePedestrians = -1;
    bool _useWaypointPriority = false;
    int _defaultPathLength = 2;
    Area _disableWaypointsArea;

    void Describe(eng::Fields& f);
    PedestrianSystemOptions Options() const;
};

class PedestrianSystemComponent : public eng::Component, public IPlayerTargetUser {
public:
    eng::Ref<eng::Transform> _player;
    int Low_NoOfPedestrian = 5;
    int Medium_NoOfPedestrian = 10;
    int High_NoOfPedestrian = 20;
    PedestrianSystemSettings settings;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void SetPlayerTarget(eng::Transform* target) override;

    /// The number of walkers for a tier value; other values keep the general count.
    int CountForTier(int tier);
};

/// The same for several cameras, with one count for every device.
class PedestrianSystemComponentMultiplayer : public eng::Component {
public:
    std::vector<eng::Ref<eng::Transform>> _players;
    PedestrianSystemSettings settings;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace Trov::PedestrianSystem
