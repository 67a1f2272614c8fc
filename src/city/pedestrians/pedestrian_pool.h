#pragma once
// The walkers the city is filled with: templates and their shares of the pool.

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace Trov::PedestrianSystem {

struct PedestrianType {
    std::string _pedestrianPrefab;  ///< Template path; its root carries a Pedestrian.
    int _percent = 0;               ///< Share of the pool beyond one of each template.
    bool _dontInstantiate = false;  ///< Its entries start excluded and are never placed by density.

    void Describe(eng::Fields& f);
};

class PedestrianPool : public eng::Asset {
public:
    std::vector<PedestrianType> _pedestrians;

    void Describe(eng::Fields& f) override;
};

}  // namespace Trov::PedestrianSystem
