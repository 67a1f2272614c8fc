#pragma once
// The behaviours of one car: finds them by name, starts and stops them, and folds the requests of the active ones
// into the single request the car drives by. A behaviour started or stopped during an update joins or leaves the
// merge at the next one.

#include <memory>
#include <string_view>
#include <vector>

#include "city/traffic/behaviour_result.h"
#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem::Internal {

class BehaviourManager {
public:
    BehaviourManager(int vehicleIndex, std::vector<std::unique_ptr<VehicleBehaviour>> behaviours);
    ~BehaviourManager();

    VehicleBehaviour* Find(std::string_view name) const;
    /// Logs the warning and the error of a missing behaviour, and returns nullptr.
    VehicleBehaviour* FindOrWarn(std::string_view name) const;
    void StartBehaviour(std::string_view name, const std::vector<BehaviourParameter>& parameters);
    void StopBehaviour(std::string_view name);
    /// Every behaviour stops (the car leaves traffic or is recycled).
    void StopAll();

    BehaviourResult ExecuteBehaviour(MovementInfo& movement, float requiredBrake, bool stopTargetReached,
                                     eng::Vec3 stopPosition, int currentGear, eng::Vec3 frontPosition);
    /// The names of the behaviours in the merge at the last update, in merge order.
    const std::vector<VehicleBehaviour*>& activeSet() const { return _active; }
    const std::vector<std::unique_ptr<VehicleBehaviour>>& behaviours() const { return _behaviours; }

private:
    int _vehicleIndex;
    std::vector<std::unique_ptr<VehicleBehaviour>> _behaviours;
    std::vector<VehicleBehaviour*> _active;
    std::vector<VehicleBehaviour*> _merging;  ///< The update's copy of _active, which StopAll may clear under it.
};

}  // namespace Trov::TrafficSystem::Internal
