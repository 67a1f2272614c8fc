#pragma once
// A gunman who is closed in on puts his gun away and fights hand to hand, and takes the gun out again once his
// target has stepped back. The two distances apart keep him from switching back and forth at one range.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {
class CombatAIController;
}
namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace OpenWorldZorv {

class DistanceBaseWeaponChanger final : public eng::Component {
public:
    float meleeEnterDistance = 3;    ///< m; at or within it the gun goes away.
    float rangedResumeDistance = 5;  ///< m; at or beyond it the gun comes back.
    float checkInterval = 0.15f;     ///< s between looks at the distance.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;

    /// The loadout is in the hands: the type drawn, the weapon equipped and the melee fallback (may be none).
    void OnWeaponTypeSelected(QM_CombatCore::AICombatType type, QM_ThirdPerson::EquippableItem* equippedWeapon,
                              QM_ThirdPerson::EquippableItem* fallbackMelee);

    bool IsInitialized() const { return isInitialized; }
    bool IsInForcedMelee() const { return isInForcedMelee; }

private:
    void Check();
    void EnterMelee(float distance);
    void ResumeRanged(float distance);

    eng::Ref<QM_CombatCore::CombatAIController> combatAI;
    eng::Ref<QM_ThirdPerson::ItemEquipper> equipper;
    QM_CombatCore::AICombatType spawnedWeaponType = QM_CombatCore::AICombatType::Melee;
    QM_ThirdPerson::EquippableItem* rangedWeapon = nullptr;
    QM_ThirdPerson::EquippableItem* meleeWeapon = nullptr;
    bool isInitialized = false;
    bool isInForcedMelee = false;
    float timer = 0;  ///< s since the last look.
};

}  // namespace OpenWorldZorv
