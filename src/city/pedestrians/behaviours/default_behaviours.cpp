#include "city/pedestrians/behaviours/default_behaviours.h"

#include "city/pedestrians/behaviours/destination_reached.h"
#include "city/pedestrians/behaviours/walk.h"

namespace Trov::PedestrianSystem {

std::vector<std::unique_ptr<PedestrianBehaviour>> DefaultBehaviours::GetBehaviours() {
    std::vector<std::unique_ptr<PedestrianBehaviour>> list;
    list.push_back(std::make_unique<DestinationReached>());
    list.push_back(std::make_unique<Walk>());
    return list;
}

}  // namespace Trov::PedestrianSystem
