/*
 * Leaves at most one of the listed objects visible, picked by an index from the world's unnamed
 * random sequence.
 */
#include "city/npcs/enemy_bat_weapon.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnemyBatWeapon> registration("EnemyBatWeapon");
}

void EnemyBatWeapon::Describe(eng::Fields& f) {
    f("Bats", Bats);
}

void EnemyBatWeapon::OnStart() {
    if (Bats.empty()) return;
    // Switching all of them off first makes the result independent of which were active before. An
    // unset slot can be drawn, and then none shows.
    for (auto& bat : Bats)
        if (bat) bat->SetActive(false);
    if (eng::Object* chosen = Bats[size_t(world().random().Range(0, int(Bats.size())))].Get()) chosen->SetActive(true);
}

}  // namespace OpenWorldZorv
