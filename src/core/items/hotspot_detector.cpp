/*
 * Each frame runs from detection to use: an overlap query fills nearbyHotspots, the closest one is
 * chosen, prompts are switched if the choice changed, and the interaction input is then applied to
 * it. previousClosest carries the shown hotspot from one frame to the next, while the list is
 * rebuilt every time.
 */
#include "core/items/hotspot_detector.h"

#include "core/damage/damagable.h"
#include "core/items/hotspot.h"
#include "core/player/locomotion_input_manager.h"
#include "engine/data/fields.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<HotspotDetector> registration("HotspotDetector");
}

void HotspotDetector::Describe(eng::Fields& f) {
    f("detectionRadius", detectionRadius, {.unit = "m", .min = 0});
    f("overrideHotspotLayer", overrideHotspotLayer);
    f("hotspotLayer", hotspotLayer);
}

void HotspotDetector::OnCreate() {
    inputManager.Reset(Get<LocomotionInputManager>());
}

void HotspotDetector::OnStart() {
    damagable.Reset(Get<QM_Core::Damagable>());
    if (!overrideHotspotLayer) hotspotLayer = world().layers().Mask({"Hotspot"});
}

void HotspotDetector::OnUpdate() {
    // A character without a Damagable skips this check and counts as alive.
    if (damagable && damagable->CurrentHealth() <= 0) return;
    // Comes before the input check, so a press acts on this frame's closest hotspot, not the last
    // one's.
    DetectHotspots();
    LocomotionInputManager* input = inputManager.Get();
    // A time scale of zero blocks use while the game is paused, although detection still runs.
    if (input && input->Interaction() && closestHotspot && world().time().timeScale > 0)
        closestHotspot->Interact(*this);
}

void HotspotDetector::DetectHotspots() {
    nearbyHotspots.clear();
    if (auto* physics = world().module<eng::Physics>()) {
        std::vector<eng::Collider*> found;
        // Triggers are included, so a hotspot's collider need not be solid.
        physics->OverlapSphere(transform().position(), detectionRadius, found, hotspotLayer,
                               eng::QueryTriggers::Collide);
        // The Hotspot must sit on the collider's own object. One with two colliders may be listed
        // twice, which does not alter which is closest.
        for (eng::Collider* c : found)
            if (auto* hotspot = c->object().Get<Hotspot>(); hotspot && hotspot->IsActiveAndEnabled())
                nearbyHotspots.emplace_back(hotspot);
    }
    Hotspot* closest = GetClosestHotspot();
    // Prompts are touched only on a change, so text written in ShowIndicator is not refreshed
    // while the same hotspot stays closest.
    if (closest != previousClosest.Get()) {
        if (Hotspot* shown = previousClosest.Get()) shown->ShowIndicator(false);
        if (closest) closest->ShowIndicator(true);
        previousClosest.Reset(closest);
    }
    closestHotspot.Reset(closest);
}

// Measures to the hotspot's origin, not its collider's surface, so a large collider can be in
// reach with its origin beyond detectionRadius. An empty list gives nullptr.
Hotspot* HotspotDetector::GetClosestHotspot() const {
    Hotspot* closest = nullptr;
    float best = INFINITY;
    const eng::Vec3 at = transform().position();
    for (const eng::Ref<Hotspot>& h : nearbyHotspots) {
        if (!h) continue;
        const float d = eng::Distance(at, h->transform().position());
        // The strict comparison keeps the earlier entry on a tie: at 0.8, 0.5 and 0.5 the second
        // wins.
        if (d < best) {
            best = d;
            closest = h.Get();
        }
    }
    return closest;
}

}  // namespace QM_Core
