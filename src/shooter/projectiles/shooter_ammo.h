#pragma once
// One kind of ammunition: the projectile it sends out (an object template whose ShooterAmmoObject sits on the
// root or a child), how it flies, what a hit shows and sounds like, and whether it explodes. Its damage is the
// item attribute "Damage".

#include <cstdint>
#include <string>
#include <vector>

#include "core/items/item.h"

namespace eng {
class SoundClip;
}

namespace QM_ShooterSystem {

/// What a hit on one set of layers leaves behind.
struct HitEffectData {
    uint32_t layer = 0;     ///< Layer mask this entry serves.
    std::string hitMarker;  ///< Template of a mark left on the surface, parented to what was hit.
    std::string hitEffect;  ///< Template of a short burst at the hit.
    eng::SoundClip* hitAudioClip = nullptr;

    void Describe(eng::Fields& f);
};

class ShooterAmmo : public QM_Core::Item {
public:
    static constexpr const char* kCategoryPath = "Category/Ammo";

    std::string ammo;  ///< Template of the projectile.
    std::vector<HitEffectData> hitEffects;
    float gravity = 9.8f;   ///< m/s², taken off the vertical speed in flight.
    float maxLifetime = 5;  ///< s a flying or stuck projectile lasts.
    bool overrideHitIgnoreMask = false;
    uint32_t hitIgnoreMask = 0;  ///< Layer mask the blast leaves alone, when overridden.
    bool isExplosive = false;
    float explosiveRadius = 3;        ///< m
    float explosionSoundRange = 50;   ///< m within which fighters hear the blast.
    float minDamage = 3;              ///< Damage at the rim of the blast.
    float explosionForce = 20;        ///< Impulse at 1 m or closer, N·s.
    bool enableDirectHit = false;     ///< A launch whose aim ray met something resolves at once, at any distance.
    bool usesTimedExplosion = false;  ///< Explodes where it is after `timer` instead of flying.
    bool startTimerWhenAiming = false;
    float timer = 4;  ///< s of fuse.
    std::string explotionPrefab;
    eng::SoundClip* explotionAudio = nullptr;
    float explotionLifeTime = 0;           ///< s before the explosion effect is removed.
    std::string bloodEffect;               ///< Template shown where a person is hit.
    bool destroyImmediateAfterHit = true;  ///< false: sticks to what it hit until its lifetime ends.

    void Describe(eng::Fields& f) override;
    void SetCategory(eng::ContentLibrary& content) override;

    /// The first entry whose mask holds the layer; nullptr when none does.
    const HitEffectData* GetHitEffect(int layer) const;
    float Damage() const { return GetAttributeValue<float>("Damage"); }
};

}  // namespace QM_ShooterSystem
