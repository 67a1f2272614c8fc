#pragma once
// Struck hard by a car: the hit reaction plays, and the walker goes on once the walking state is back.

#include <string>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class Hit : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "Hit";
    Hit() : PedestrianBehaviour(kName) {}

    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    std::string _hitState = "Hit";
    std::string _moveState = "MoveBlendTree";
    bool _stateChanged = false;  ///< The reaction's state has been entered.
};

}  // namespace Trov::PedestrianSystem
