#pragma once
// A projectile in flight: it moves in straight steps under gravity, tests each step with one ray, and on a hit
// shows the effects for the layer it met and hurts what it hit: one target directly, or everything around it for
// explosive ammunition. Timed ammunition (a grenade) does not fly by itself; it explodes where it is when its
// fuse has run. A projectile either goes back to its owner's pool after a hit or sticks to what it hit until
// its lifetime ends.
//
// Anything may set off an explosion without a gun: copy the ammunition's template, set Ammo on its
// ShooterAmmoObject and ReadyToPerform; timed ammunition then explodes at its fuse, with no attacker.

#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class Collider;
class Object;
class RigidBody;
class SoundClip;
class Transform;
}  // namespace eng

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_ShooterSystem {

class ShooterAmmo;
class ShooterFighter;
struct HitEffectData;

class ShooterAmmoObject : public eng::Component {
public:
    using ReturnCallback = std::function<void(ShooterAmmoObject*)>;

    ShooterAmmo* Ammo = nullptr;
    eng::Ref<eng::Object> trailObject;      ///< Shown in flight, hidden once stuck.
    eng::Ref<eng::Transform> hitTransform;  ///< The tip (an arrow head); the origin when empty.
    eng::Vec3 velocity{0};                  ///< m/s
    eng::Vec3 previousPosition{0};          ///< Tip at the end of the last step.
    float elapsedTime = 0;                  ///< s since launch.
    bool ReadyToPerform = false;            ///< Armed: the per-frame step runs only while set.
    bool IsHit = false;
    eng::Ref<eng::AudioSource> fireAudioSource;  ///< The gun's report plays here.
    eng::Ref<eng::AudioSource> hitAudioSource;   ///< Hit and explosion sounds.
    eng::Ref<eng::RigidBody> rigidBody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<ShooterFighter> ParentShooterFighter;  ///< Who fired it; empty for a copy armed by something else.
    float timer = 0;                                ///< s of fuse burnt.
    eng::Ref<eng::Transform> hitParentTransform;    ///< What it stuck to.
    eng::Vec3 localHitPosition{0};
    eng::Quat localHitRotation{1, 0, 0, 0};

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// Readies a pooled projectile for launch from startPosition; `owner` keeps the pool that returnCallback
    /// feeds. A hit record with a collider within 5 m (or any distance with direct-hit ammunition) is resolved
    /// at once, at hitPos.
    void Initialize(eng::Vec3 startPosition, eng::Vec3 direction, float speed, ReturnCallback returnCallback,
                    eng::Component* owner, eng::Vec3 hitPos, eng::RaycastHit hit);
    /// Kinematic with its collider off when disabled, a free body when enabled.
    void HandlePhysics(bool enable);
    /// Hurts and pushes everything within the ammunition's radius of ammoPos that nothing shelters.
    void HandleDamageAndExplosion(eng::Vec3 ammoPos, const eng::RaycastHit* hit);
    /// Switches the projectile off and hands it back to its pool; with no pool left alive it is destroyed.
    void ReturnToPool();
    /// Adds the fire and hit sound sources once, to the parent object when there is one.
    void SetAudioSource();
    /// The projectile's own scene object: the copy of the ammunition's template. Not the top of the hierarchy it
    /// hangs in: a round waiting at a muzzle or stuck in a target is under someone else's objects.
    eng::Object& RootObject() const;
    /// Set by whoever made the copy; without it the projectile's own object counts as the copy.
    void SetRootObject(eng::Object& copy);
    /// Whether it is back in a pool (or gone) since its last Initialize.
    bool Returned() const { return returned_; }

private:
    eng::Transform& Tip() const;
    QM_CombatCore::FighterCore* OwnerFighter() const;
    bool IsOwnersCollider(const eng::Collider* hit) const;
    void Fly(float dt);
    void BurnFuse(float dt);
    void Explode(eng::Vec3 at, const eng::RaycastHit* hit);
    void HandleHit(const eng::RaycastHit& hit);
    void StickTo(const eng::RaycastHit& hit, eng::Vec3 flightDirection);
    void FollowStuckParent();
    void ApplyDirectDamage(eng::Vec3 hitPos, const eng::RaycastHit& hit);
    void ApplyFieldDamage(eng::Collider& target, eng::Vec3 explosionPosition);
    void ApplyExplosionForce(eng::Collider& target, eng::Vec3 explosionPosition);
    bool IsObstructed(eng::Vec3 explosionPosition, eng::Vec3 affectingPoint, const eng::Collider& target) const;
    eng::Vec3 GetColliderHitPosition(const eng::Collider& target) const;
    void SpawnHitEffect(const eng::RaycastHit& hit, const HitEffectData& effect);
    void SpawnHitEffect(const eng::RaycastHit& hit, const std::string& effectTemplate);
    void SpawnExplotionEffect(eng::Vec3 at);
    void PlayHitSound(eng::SoundClip* clip);

    ReturnCallback returnToPoolCallback_;
    eng::Ref<eng::Component> poolOwner_;
    bool hasPool_ = false;
    bool returned_ = false;
    eng::Ref<eng::Object> root_;
    float weaponDamage_ = 0;         ///< The gun's own "Damage", taken at launch.
    std::string targetReactionTag_;  ///< The gun's reaction settings, taken at launch.
    bool playReactionOnTarget_ = true;
};

}  // namespace QM_ShooterSystem
