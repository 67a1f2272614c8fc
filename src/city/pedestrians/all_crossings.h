/*
 * Keeps a map from name to crossing references that can go empty when the scene destroys a
 * crossing, so each has to be tested before use.
 */
#pragma once
// The scene's hand-placed crossings by name; those sharing a name open and close together.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class World;
}

namespace Trov::PedestrianSystem {
class StreetCrossingComponent;
}

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsDataHandler;

class AllCrossings {
public:
    AllCrossings(eng::World& world, PedestrianWaypointsDataHandler& dataHandler);

    void SetStopWaypointState(const std::string& crossingName, bool stop);
    bool GetstopWaypointState(const std::string& crossingName) const;
    // Hands out the map itself, not a copy, so the result is good only while this object lives.
    const std::map<std::string, std::vector<eng::Ref<StreetCrossingComponent>>>& GetAllCrossings() const {
        return _allCrossings;
    }

private:
    std::map<std::string, std::vector<eng::Ref<StreetCrossingComponent>>> _allCrossings;
};

}  // namespace Trov::PedestrianSystem::Internal
