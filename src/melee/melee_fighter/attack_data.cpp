/*
 * Binds attack content to named fields, completes each attack after loading, and picks its random
 * sounds and effects. The Describe methods hand members to eng::Fields with their units and
 * limits. OnLoaded first moves clips from the older fields into the clip infos, then samples root
 * curves from the resulting clip, so the order of its steps matters. The pickers only read the
 * loaded lists and draw from the random source the caller passes in.
 */
#include "melee/melee_fighter/attack_data.h"

#include <algorithm>

#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"

namespace QM_CombatSystem {
namespace {
eng::AssetRegistration<AttackData> registration("AttackData");

/// s between the samples of a clip's root path taken for its root curves.
constexpr float kRootCurveStep = 1.0f / 30;

// Fills the clip info only when it has no clip of its own, so a clip given in the newer form wins
// over the older field.
void CopyLegacyClip(Reaction& reaction) {
    if (reaction.animationClip && !reaction.animationClipInfo.clip)
        reaction.animationClipInfo.clip = reaction.animationClip;
}
}  // namespace

void RotationSettings::Describe(eng::Fields& f) {
    f("rotationOffset", rotationOffset, {.unit = "deg"});
    f("rotationType", rotationType);
    f("rotateStartTime", rotateStartTime, {.min = 0, .max = 1});
    f("rotateEndTime", rotateEndTime, {.min = 0, .max = 1});
}

void CounterAttack::Describe(eng::Fields& f) {
    f("counterAttack", counterAttack);
    f("counterStartTime", counterStartTime, {.min = 0, .max = 1});
    f("maxDistanceForCounter", maxDistanceForCounter, {.unit = "m", .min = 0});
    f("healthThresholdForCounter", healthThresholdForCounter, {.unit = "%", .min = 0, .max = 100});
    f("foldOut", foldOut);
    f("serialized", serialized);
}

// Takes seconds into the clip, unlike the attack's fractional times: half way through a 1.2 s clip
// is 0.6 here, not 0.5.
eng::Vec3 PositionCurves::GetPositionAtTime(float seconds) const {
    return {CurveX.Evaluate(seconds), CurveY.Evaluate(seconds), CurveZ.Evaluate(seconds)};
}

// Replaces all three curves, so a second fill does not append to old keys. The step must be above
// 0, or t would never reach the end of a clip that has any length.
void PositionCurves::FillFrom(const eng::Clip& clip, float step) {
    CurveX = {"x", {}};
    CurveY = {"y", {}};
    CurveZ = {"z", {}};
    const float length = clip.duration();
    // The minimum makes the last sample land exactly on the clip's end. A 0.05 s clip sampled
    // every 1/30 s gets keys at 0, 0.0333 and 0.05.
    for (float t = 0;; t = std::min(t + step, length)) {
        const eng::Vec3 p = clip.RootAt(t).position;
        CurveX.keys.push_back({t, p.x});
        CurveY.keys.push_back({t, p.y});
        CurveZ.keys.push_back({t, p.z});
        // Tested after the keys are added, so the end is sampled too and a clip of no length still
        // gets one key at 0.
        if (t >= length) break;
    }
}

void PositionCurves::Describe(eng::Fields& f) {
    f("CurveX", CurveX);
    f("CurveY", CurveY);
    f("CurveZ", CurveZ);
}

void AttackData::Describe(eng::Fields& f) {
    f("clip", clip);
    f("clipInfo", clipInfo);
    f("isFinisher", isFinisher);
    f("canHitMultipleTargets", canHitMultipleTargets);
    f("hitDirection", hitDirection);
    f("reactionTag", reactionTag);
    f("overrideReaction", overrideReaction);
    f("reaction", reaction);
    f("isSyncedReaction", isSyncedReaction);
    f("syncStartTime", syncStartTime, {.min = 0, .max = 1});
    f("overrideBlockedReaction", overrideBlockedReaction);
    f("blockedReaction", blockedReaction);
    f("isSyncedBlockedReaction", isSyncedBlockedReaction);
    f("blockSyncStartTime", blockSyncStartTime, {.min = 0, .max = 1});
    f("canBeCountered", canBeCountered);
    f("counterAttacks", counterAttacks);
    f("hitboxToUse", hitboxToUse);
    f("damage", damage, {.min = 0});
    f("impactStartTime", impactStartTime, {.min = 0, .max = 1});
    f("impactEndTime", impactEndTime, {.min = 0, .max = 1});
    f("waitForNextAttack", waitForNextAttack);
    f("waitForAttackTime", waitForAttackTime, {.min = 0, .max = 1});
    f("rotateToTarget", rotateToTarget);
    f("rotateToTargetSettings", rotateToTargetSettings);
    f("moveToTarget", moveToTarget);
    f("distanceFromTarget", distanceFromTarget, {.unit = "m", .min = 0});
    f("localPositionFromTarget", localPositionFromTarget, {.unit = "m"});
    f("moveStartTime", moveStartTime, {.min = 0, .max = 1});
    f("moveEndTime", moveEndTime, {.min = 0, .max = 1});
    f("ignoreCollisions", ignoreCollisions);
    f("moveType", moveType);
    f("snapType", snapType);
    f("snapTarget", snapTarget);
    f("weightMask", weightMask);
    f("rootCurves", rootCurves);
    f("isUnblockableAttack", isUnblockableAttack);
    f("strikeSound", strikeSound);
    f("hitSound", hitSound);
    f("hitSounds", hitSounds);
    f("blockedHitSound", blockedHitSound);
    f("reactionSound", reactionSound);
    f("reactionSounds", reactionSounds);
    f("hitEffect", hitEffect);
    f("hittingTime", hittingTime, {.min = 0, .max = 1});
    f("blockedHitEffect", blockedHitEffect);
    f("blockedHittingTime", blockedHittingTime, {.min = 0, .max = 1});
    f("cameraShakeAmount", cameraShakeAmount, {.min = 0});
    f("cameraShakeDuration", cameraShakeDuration, {.unit = "s", .min = 0});
}

void AttackData::OnLoaded() {
    // Must come before the curves are sampled below, since they read clipInfo only; content that
    // has just the older clip would otherwise get no curves.
    if (clip && !clipInfo.clip) clipInfo.clip = clip;
    CopyLegacyClip(reaction);
    CopyLegacyClip(blockedReaction);
    // Iterates by reference to mark the stored counters themselves, whatever value their content
    // gave.
    for (CounterAttack& counter : counterAttacks)
        counter.serialized = true;
    // Empty is true only when no axis has a key, so content with keys on a single axis keeps its
    // curves as they are. Without a clip the curves stay empty.
    if (rootCurves.Empty() && clipInfo.clip) rootCurves.FillFrom(*clipInfo.clip, kRootCurveStep);
}

// An empty list is answered before the draw, because there would be no valid index to pick.
eng::SoundClip* AttackData::StrikeSound(eng::Random& random) const {
    if (strikeSound.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with three sounds the index must be 0, 1 or 2.
    return strikeSound[size_t(random.Range(0, int(strikeSound.size())))];
}

// Draws in the same way as StrikeSound, but returns a copy of the name, which stays valid if the
// list changes later.
std::string AttackData::HitEffect(eng::Random& random) const {
    if (hitEffect.empty()) return {};
    return hitEffect[size_t(random.Range(0, int(hitEffect.size())))];
}

}  // namespace QM_CombatSystem
