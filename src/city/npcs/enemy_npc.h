#pragma once
// An enemy fighter of the missions and the arena. Shortly after it is created it draws a weapon from its weighted
// groups (unless an arena is running: arena enemies keep what their template carries), hands it to its equipper,
// tells its brain how it fights and gives a gunman his melee fallback. Its death is announced to the missions,
// drops cash where it fell and takes the body away 10 s later.

#include <vector>

#include "city/npcs/enemy_weapon_group.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace QM_Core {
class Damagable;
}
namespace QM_CombatCore {
class FighterCore;
}

namespace OpenWorldZorv {

class Sound;

class EnemyNPC final : public eng::Component {
public:
    static constexpr float kLoadoutDelay = 0.2f;  ///< s of game time after the start.
    static constexpr float kBodyLifetime = 10;    ///< s of game time between death and removal.

    /// Every enemy's death, with the enemy; what the mission objectives count.
    static inline eng::Event<EnemyNPC*> OnEnemyKilled;

    std::vector<EnemyWeaponGroup> weaponGroups;
    Sound* DeathSound = nullptr;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    QM_CombatCore::AICombatType SelectedWeaponType() const { return selectedWeaponType_; }
    QM_Core::Damagable* Health() const { return damagable_.Get(); }

private:
    eng::Routine Loadout();
    void EquipLoadout();
    QM_ThirdPerson::EquippableItem* DrawMeleeFallback();
    void HandleDeath(QM_CombatCore::FighterCore* fighter);
    void HandleDead();

    QM_CombatCore::AICombatType selectedWeaponType_ = QM_CombatCore::AICombatType::Melee;
    eng::Ref<QM_Core::Damagable> damagable_;
    eng::Ref<QM_CombatCore::FighterCore> fighter_;
};

}  // namespace OpenWorldZorv
