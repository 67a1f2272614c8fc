#pragma once
// Hands the city's walking network and grid, as the builder laid them out, to the living city's scene data, so
// that the population walks exactly the pavements that are drawn. Runs before the population starts.

#include "engine/scene/component.h"

namespace art {
struct CityLayout;
}
namespace Trov::UrbanSystem::Internal {
class GridData;
}
namespace Trov::PedestrianSystem::Internal {
class PedestrianWaypointsData;
}

namespace app {

class CityNetworks : public eng::Component {
public:
    CityNetworks();

    void OnStart() override;

    static void FillGrid(const art::CityLayout& layout, Trov::UrbanSystem::Internal::GridData& grid);
    static void FillPedestrianWaypoints(const art::CityLayout& layout,
                                        Trov::PedestrianSystem::Internal::PedestrianWaypointsData& data);
};

}  // namespace app
