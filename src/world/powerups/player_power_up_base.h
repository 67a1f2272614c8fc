#pragma once
// One of the hero's four special attacks. A use hides his touch controls and makes him untouchable, lights
// particles in his hands and plays his clip; the attack's own timeline then bursts an effect and deals the area
// damage, and gives the controls back at its end. The rationing lives in the usage manager, not here.

#include <limits>
#include <string>
#include <vector>

#include "common/economy/power_up_type.h"
#include "core/animation/anim_graph_clip_info.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class PlayerPowerUpBase : public eng::Component {
public:
    PowerUpType type = PowerUpType::PowerUps1;
    QM_Core::AnimGraphClipInfo clip;
    std::string HandParticle;  ///< Template held in the hand or hands.
    std::string EndParticle;   ///< Template of the burst.
    float damage = 20;         ///< For each collider hit.
    float radius = 20;         ///< m
    float cooldown = 2;        ///< s; the ration's own cooldown is the one that counts.
    int currentCount = 0;
    float lastUseTime = 0;
    bool isWaitingForAd = false;

    void Describe(eng::Fields& f) override;

    virtual void Initialize();
    /// Starts the attack's sequence on this component.
    virtual void Use(eng::Object* hero) = 0;
    /// Damage to everything within radius of origin but the hero himself and what he carries: one hit for each
    /// collider, through the fighter it belongs to when the hero treats him as an enemy.
    void GiveDamage(eng::Object& hero, eng::Vec3 origin);

protected:
    static constexpr float kBlend = 0.2f;   ///< s of the clip's fade in and out.
    static constexpr float kBurstLift = 1;  ///< m above the hero for bursts over his head.

    /// Hides the controls, makes the hero untouchable, lights the hand particles and plays the clip.
    std::vector<eng::Ref<eng::Object>> BeginSequence(eng::Object& hero, bool bothHands);
    /// A copy of EndParticle at position, removed after lifetime s of game time.
    void SpawnBurst(eng::Vec3 position, bool templateRotation, float lifetime);
    static void RemoveHandParticles(std::vector<eng::Ref<eng::Object>>& particles);
    /// The controls back, and the hero touchable again.
    void EndSequence(eng::Object* hero);
};
