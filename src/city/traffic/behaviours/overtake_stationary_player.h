#pragma once
// The player stands in the lane: pull out round him when the other lane is clear, and back in once past.

#include "city/traffic/vehicle_behaviour.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class OvertakeStationaryPlayer : public VehicleBehaviour {
public:
    static constexpr const char* kName = "OvertakeStationaryPlayer";
    OvertakeStationaryPlayer() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    bool Passed() const;
    bool OncomingTraffic() const;
    bool BlockedBehind() const;
    /// The standing one lies ahead of the front within that distance, and not yet beside the car's path.
    bool InLine(float within) const;

    eng::Ref<eng::Collider> _player;
    float _time = 0;
    bool _roomMade = false;  ///< Backed off far enough; from then on it only pulls out.
};

}  // namespace Trov::TrafficSystem
