/*
 * Each update it writes the referenced tyre's local x angle to this one and keeps its own y and z,
 * so the driven tyre's steering is not copied.
 */
#include "vehicles/car/tank_extra_tyre.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<TankExtraTyre> registration("TankExtraTyre");
}

void TankExtraTyre::Describe(eng::Fields& f) {
    f("RefernceTyre", RefernceTyre);
}

void TankExtraTyre::OnUpdate() {
    eng::Transform* reference = RefernceTyre.Get();
    if (!reference) return;
    eng::Vec3 own = transform().localEulerAngles();
    transform().SetLocalEulerAngles({reference->localEulerAngles().x, own.y, own.z});
}
