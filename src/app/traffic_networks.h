#pragma once
// Hands the city's lanes and junctions, as the builder laid them out, to the traffic's scene data, so that cars
// drive exactly the roads that are drawn and stop at the lights that are shown. Runs before the traffic starts.

#include "engine/scene/component.h"

namespace art {
struct CityLayout;
}
namespace Trov::TrafficSystem::Internal {
class TrafficWaypointsData;
}

namespace app {

class TrafficNetworks : public eng::Component {
public:
    TrafficNetworks();

    float laneWidth = 4;       ///< m
    float junctionSpeed = 25;  ///< km/h on the approach to a junction and through it.

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    static void FillTrafficWaypoints(const art::CityLayout& layout, float laneWidth, float junctionSpeed,
                                     Trov::TrafficSystem::Internal::TrafficWaypointsData& data);
};

}  // namespace app
