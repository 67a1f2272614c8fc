/*
 * Finds the Damagable once at start, then polls key T on every update.
 */
#include "core/player/damage_tester.h"

#include "core/damage/damagable.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<DamageTester> registration("DamageTester");
}

void DamageTester::OnStart() {
    damagable_ = Get<Damagable>();
}

void DamageTester::OnUpdate() {
    // Without a Damagable the key press does nothing.
    if (world().input().GetKeyDown(eng::Key::T))
        if (Damagable* d = damagable_.Get()) d->UpdateHealth(-5);
}

}  // namespace QM_Core
