#pragma once
// What a fighter's blows sound and look like: the whoosh of each attack step, the thud and the cry of a blow
// that lands or the knock of one that is blocked, the burst or blood where it lands, and the weapon's trail
// while the blow is live. It only listens to the fighter; it decides nothing.

#include "core/damage/hit_type.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class SoundClip;
}

namespace QM_Core {
class PlayerController;
}

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_CombatSystem {

class MeleeFighter;
class MeleeWeaponObject;

class MeleeCombatEffects : public eng::Component {
public:
    /// s a sound's object and a hit effect stay before they are removed.
    static constexpr float kEffectLifetime = 1.5f;

    eng::Ref<QM_CombatCore::FighterCore> fighter;
    eng::Ref<MeleeFighter> meleeFighter;
    eng::Ref<QM_Core::PlayerController> player;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Plays the clip once at this fighter; nothing without a clip.
    void PlaySfx(eng::SoundClip* clip);
    /// The hit effect of the attacker's blow at the hit point; a synced blow's point is found when it lands.
    eng::Routine PlayVfx(eng::Ref<MeleeFighter> attacker, eng::Vec3 hitPoint, float hittingTime);
    /// Shows the weapon's trail while the blow is live.
    eng::Routine EnableTrail(eng::Ref<MeleeWeaponObject> weapon);

private:
    void OnStrike(QM_CombatCore::FighterCore* target);
    void OnGotHit(QM_CombatCore::FighterCore* attacker, eng::Vec3 hitPoint, float hittingTime, bool blocked,
                  QM_Core::HitType hitType);
    void OnEnableHit(MeleeWeaponObject* weapon);

    bool subscribed_ = false;
};

}  // namespace QM_CombatSystem
