#pragma once
// On the player: finds the nearest hotspot within reach every frame, shows only its prompt, and uses it when the
// interaction input is pressed. A dead player finds and uses nothing.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ThirdPerson {
class LocomotionInputManager;
}

namespace QM_Core {

class Damagable;
class Hotspot;
using QM_ThirdPerson::LocomotionInputManager;

class HotspotDetector : public eng::Component {
public:
    float detectionRadius = 1;          ///< m
    bool overrideHotspotLayer = false;  ///< Keep hotspotLayer as content sets it.
    uint32_t hotspotLayer = 1u << 0;    ///< Layer mask; the layer "Hotspot" before the first frame unless overridden.
    std::vector<eng::Ref<Hotspot>> nearbyHotspots;
    eng::Ref<Hotspot> closestHotspot;
    eng::Ref<LocomotionInputManager> inputManager;
    eng::Ref<QM_Core::Damagable> damagable;
    eng::Ref<Hotspot> previousClosest;  ///< The one whose prompt is shown.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void DetectHotspots();
    Hotspot* GetClosestHotspot() const;
};

}  // namespace QM_Core
