#include "missions/objectives/enemy_ai_car.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnemyAICar> registration("EnemyAICar");
}

void EnemyAICar::Describe(eng::Fields& f) {
    f.Method("EnemyCarDestroy", &EnemyAICar::EnemyCarDestroy);
}

void EnemyAICar::EnemyCarDestroy() {
    OnEnemyCarDestroy.Raise(this);
    world().Destroy(object());
}

}  // namespace OpenWorldZorv
