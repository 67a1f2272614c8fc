#pragma once
// The cars the traffic is made of: templates and their shares of the pool.

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace Trov::TrafficSystem {

struct VehicleType {
    std::string _vehiclePrefab;  ///< Template path; its root carries a VehicleComponent.
    int _percent = 0;            ///< Share of the pool beyond one of each template.

    void Describe(eng::Fields& f);
};

class VehiclePool : public eng::Asset {
public:
    std::vector<VehicleType> _trafficCars;

    void Describe(eng::Fields& f) override;
    /// Template paths for a pool of `count`: one of each first, the rest spread by share.
    std::vector<std::string> Fill(int count) const;
};

}  // namespace Trov::TrafficSystem
