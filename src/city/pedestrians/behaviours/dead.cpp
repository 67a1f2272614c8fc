/*
 * Turns the walker into a ragdoll on activation and holds its animator still on each Execute;
 * nothing here calls Stop.
 */
#include "city/pedestrians/behaviours/dead.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/pedestrian.h"

namespace Trov::PedestrianSystem {

void Dead::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    if (Pedestrian* p = API::GetPedestrian(PedestrianIndex)) p->InstantiateRagDoll();
}

void Dead::Execute(float, float) {
    animatorMethods->StopMoving();
}

}  // namespace Trov::PedestrianSystem
