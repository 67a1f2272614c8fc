/*
 * Keeps the owning fighter's TargetsInRange in step with the colliders inside this trigger.
 * OnCreate finds the owner and gives it a reference back to the sensor; until an owner is known,
 * both trigger handlers do nothing. Entering adds one entry and leaving removes one.
 */
#include "melee/combat_core/vision_sensor.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<VisionSensor> registration("VisionSensor");
}

void VisionSensor::Describe(eng::Fields& f) {
    f("fighter", fighter);
}

void VisionSensor::OnCreate() {
    // A fighter set in content takes precedence over the one found on a parent.
    if (!fighter) fighter.Reset(object().GetInParent<FighterCore>(true));
    if (FighterCore* owner = fighter.Get()) owner->VisionSensor.Reset(this);
}

void VisionSensor::OnTriggerEnter(eng::Collider& other) {
    FighterCore* owner = fighter.Get();
    // The owner's own colliders are left out, even if its layer is among its targets.
    if (!owner || &other.object() == &owner->object() || !owner->IsTarget(other.object())) return;
    // Every collider counts: a fighter with two colliders inside is listed twice, and leaves once for each.
    if (FighterCore* seen = other.object().Get<FighterCore>()) owner->TargetsInRange.emplace_back(seen);
}

void VisionSensor::OnTriggerExit(eng::Collider& other) {
    FighterCore* owner = fighter.Get();
    if (!owner || !owner->IsTarget(other.object())) return;
    FighterCore* seen = other.object().Get<FighterCore>();
    auto& list = owner->TargetsInRange;
    // Erases only the first match: with two colliders inside, one leaving still keeps the fighter
    // listed.
    auto it = std::find_if(list.begin(), list.end(), [&](const eng::Ref<FighterCore>& r) { return r.Get() == seen; });
    if (it != list.end()) list.erase(it);
}

}  // namespace QM_CombatCore
