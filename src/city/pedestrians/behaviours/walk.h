#pragma once
// Walking the path: the last behaviour of every walker, allowed again by every reset.

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class Walk : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "Walk";
    Walk() : PedestrianBehaviour(kName) {}

    void Execute(float turnAngle, float moveSpeed) override { animatorMethods->FreeWalk(turnAngle, moveSpeed); }
    void OnReset() override {
        PedestrianBehaviour::OnReset();
        Start();
    }
};

}  // namespace Trov::PedestrianSystem
