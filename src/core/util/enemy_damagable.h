#pragma once
// Marks a scene object as an enemy's hurtable part; it does nothing itself.

#include "engine/scene/component.h"

namespace QM_ThirdPerson {

class EnemyDamagable : public eng::Component {};

}  // namespace QM_ThirdPerson
