/*
 * Describes the ammunition's fields with their units and lower bounds, loads its item category
 * from a fixed path, and picks the effect entry for the layer that was hit.
 */
#include "shooter/projectiles/shooter_ammo.h"

#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ShooterSystem {
namespace {
eng::AssetRegistration<ShooterAmmo> registration("ShooterAmmo");
}

void HitEffectData::Describe(eng::Fields& f) {
    f("layer", layer);
    f("hitMarker", hitMarker);
    f("hitEffect", hitEffect);
    f("hitAudioClip", hitAudioClip);
}

void ShooterAmmo::Describe(eng::Fields& f) {
    // The base class describes its own fields here; without this call they would be missing from
    // the ammunition.
    Item::Describe(f);
    f("ammo", ammo);
    f("hitEffects", hitEffects);
    f("gravity", gravity, {.unit = "m/s²"});
    f("maxLifetime", maxLifetime, {.unit = "s", .min = 0});
    f("overrideHitIgnoreMask", overrideHitIgnoreMask);
    f("hitIgnoreMask", hitIgnoreMask);
    f("isExplosive", isExplosive);
    f("explosiveRadius", explosiveRadius, {.unit = "m", .min = 0});
    f("explosionSoundRange", explosionSoundRange, {.unit = "m", .min = 0});
    f("minDamage", minDamage, {.min = 0});
    f("explosionForce", explosionForce, {.unit = "N·s", .min = 0});
    f("enableDirectHit", enableDirectHit);
    f("usesTimedExplosion", usesTimedExplosion);
    f("startTimerWhenAiming", startTimerWhenAiming);
    f("timer", timer, {.unit = "s", .min = 0});
    f("explotionPrefab", explotionPrefab);
    f("explotionAudio", explotionAudio);
    f("explotionLifeTime", explotionLifeTime, {.unit = "s", .min = 0});
    f("bloodEffect", bloodEffect);
    f("destroyImmediateAfterHit", destroyImmediateAfterHit);
}

void ShooterAmmo::SetCategory(eng::ContentLibrary& content) {
    category = LoadCategory(content, kCategoryPath);
}

// Entries are tried in list order, so one for a single layer must stand before a broader one that
// also covers it. The pointer leads into hitEffects and is void once that vector changes.
const HitEffectData* ShooterAmmo::GetHitEffect(int layer) const {
    // Layer 3 against mask 8 gives 8 >> 3 = 1, a match. The remainder by 32 keeps the shift within
    // the mask's width, as a longer shift is undefined.
    for (const HitEffectData& e : hitEffects)
        if ((e.layer >> (unsigned(layer) % 32)) & 1u) return &e;
    return nullptr;
}

}  // namespace QM_ShooterSystem
