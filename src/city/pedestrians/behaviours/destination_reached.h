#pragma once
// Standing still once the path has run out, until it has a target again.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class DestinationReached : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "DestinationReached";
    DestinationReached();
    ~DestinationReached() override { DestinationReached::OnDestroy(); }

    void Execute(float turnAngle, float moveSpeed) override;
    void OnDestroy() override;

private:
    void DestinationReachedHandler(int pedestrianIndex);

    uint64_t subscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
