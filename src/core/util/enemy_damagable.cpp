/*
 * Registers a component without behaviour of its own under the name EnemyDamagable.
 */
#include "core/util/enemy_damagable.h"

#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<EnemyDamagable> registration("EnemyDamagable");
}
}  // namespace QM_ThirdPerson
