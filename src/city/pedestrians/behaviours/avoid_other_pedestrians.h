#pragma once
// Making way for other walkers: one crossing the way is passed on the side that does not cut its own way, and a
// slower one ahead on the same way is overtaken by moving across the walkway.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/math/math.h"

namespace Trov::PedestrianSystem {
class Pedestrian;
}

namespace Trov::PedestrianSystem::Internal {

class AvoidOtherPedestrians : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "AvoidOtherPedestrians";
    static constexpr float kCrossingAngle = 60;    ///< deg between facings above which the other crosses the way.
    static constexpr float kOvertakeShift = 0.5f;  ///< Of the offset across the walkway, beside the one overtaken.

    AvoidOtherPedestrians();
    ~AvoidOtherPedestrians() override { AvoidOtherPedestrians::OnDestroy(); }

    void Initialize(eng::Animator* animator, int pedestrianIndex, int priority) override;
    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecameInactive() override;
    void OnDestroy() override;

    void SomethingInTrigger(int pedestrianIndex, Pedestrian* other);
    void NothingInTrigger(int pedestrianIndex, Pedestrian* other);
    /// Do the segments p1-p2 and p3-p4 cross, seen from above?
    static bool LineSegmentsIntersect(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, eng::Vec3 p4);
    int addedWaypoint() const { return _addedWaypoint; }

private:
    void StepAside(Pedestrian& other);
    void Overtake(Pedestrian& self, Pedestrian& other);

    int _addedWaypoint = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
    int _oldIndex = -1;  ///< The walker last overtaken; -1 for none.
    uint64_t enterSubscription_ = 0;
    uint64_t exitSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem::Internal
