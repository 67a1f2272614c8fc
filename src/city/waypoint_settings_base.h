#pragma once
// A waypoint of one of the city's networks as it is laid out in a scene, before play: an object with its links both
// ways and the marks the network's tools keep on it. Play reads the records converted from these, not the objects.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::UrbanSystem::Internal {

class WaypointSettingsBase : public eng::Component {
public:
    std::vector<eng::Ref<WaypointSettingsBase>> neighbors;  ///< Where one may go from here.
    std::vector<eng::Ref<WaypointSettingsBase>> prev;       ///< What links here.
    bool draw = true;
    bool inView = false;
    eng::Vec3 position{0};  ///< m
    bool priorityLocked = false;
    int priority = 1;  ///< Weight when spawning by priority.
    bool triggerEvent = false;
    std::string eventData;
    std::vector<int> distance;
    bool penaltyLocked = false;
    int penalty = 0;

    void Describe(eng::Fields& f) override;

    /// Drops links to waypoints that are gone; with `showPrevsWarning`, reports a waypoint that nothing links to.
    virtual void VerifyAssignments(bool showPrevsWarning);
};

}  // namespace Trov::UrbanSystem::Internal
