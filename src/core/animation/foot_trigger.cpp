/*
 * Turns a trigger contact into a step, describing the floor only when there are overrides to match
 * it against.
 */
#include "core/animation/foot_trigger.h"

#include "core/animation/foot_step_effects.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<FootTrigger> registration("FootTrigger");
}  // namespace

void FootTrigger::OnCreate() {
    footStepEffects.Reset(GetInParent<FootStepEffects>(true));
    // FootStepEffects::OnStart limits collisions for the layer of this same name, so the two must
    // agree.
    if (int layer = world().layers().Index("FootTrigger"); layer >= 0) object().SetLayer(layer);
}

void FootTrigger::OnTriggerEnter(eng::Collider& other) {
    FootStepEffects* effects = footStepEffects.Get();
    if (!effects) return;
    // A new collider replaces the description; touching the same one again reuses it, even if its
    // material or tag has changed since.
    if (!effects->overrideStepEffects.empty() && (!currFloorData || currCollider.Get() != &other)) {
        currCollider.Reset(&other);
        currFloorData.emplace(transform(), effects, other.transform(), other,
                              effects->overrideType == StepEffectsOverrideType::Tag);
    }
    effects->OnFootLand(transform(), currFloorData ? &*currFloorData : nullptr);
}

}  // namespace QM_ThirdPerson
