/*
 * Moves the direct children of the listed transforms to the Ledge layer when the scene starts and
 * adds that layer to the footstep mask.
 */
#include "traversal/parkour/set_layers_for_demoscene.h"

#include "core/animation/foot_step_effects.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace JN_ParkourSystem {
namespace {
eng::ComponentRegistration<SetLayersForDemoscene> registration("SetLayersForDemoscene");
}

void SetLayersForDemoscene::Describe(eng::Fields& f) {
    f("ledgeParent", ledgeParent);
    f("footStepEffects", footStepEffects);
}

void SetLayersForDemoscene::OnStart() {
    int ledge = world().layers().Index("Ledge");
    // A negative index means there is no such layer; leaving here also keeps it out of the shift
    // below.
    if (ledge < 0) return;
    for (const eng::Ref<eng::Transform>& parent : ledgeParent)
        if (eng::Transform* t = parent.Get())
            for (eng::Object* child : t->object().children())
                child->SetLayer(ledge);
    // groundLayer is a bit mask: ledge index 8 adds bit value 256 and keeps the layers already
    // set.
    if (QM_ThirdPerson::FootStepEffects* steps = footStepEffects.Get()) steps->groundLayer |= 1u << ledge;
}

}  // namespace JN_ParkourSystem
