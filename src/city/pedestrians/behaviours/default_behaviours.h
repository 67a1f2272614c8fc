#pragma once
// The standard behaviours of a walker, highest priority first.

#include "city/pedestrians/pedestrian_system_options.h"

namespace Trov::PedestrianSystem {

class DefaultBehaviours : public IBehaviourList {
public:
    std::vector<std::unique_ptr<PedestrianBehaviour>> GetBehaviours() override;
};

}  // namespace Trov::PedestrianSystem
