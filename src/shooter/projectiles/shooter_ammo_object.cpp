/*
 * Carries a projectile from launch to its hit and back to its pool. Initialize resets the state
 * and either settles a near, already known hit on the spot or leaves the projectile just ahead of
 * the muzzle; OnUpdate then burns a fuse, flies one step or follows what the projectile stuck in.
 * Impacts from both paths go through HandleHit, and the caller then chooses between ReturnToPool
 * and StickTo. Ammo and ParentShooterFighter must be set before Initialize, which reads both. The
 * flag returned_ tells later steps that the object has already been handed back.
 */
#include "shooter/projectiles/shooter_ammo_object.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_settings.h"
#include "shooter/weapons/shooter_weapon.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterAmmoObject> registration("ShooterAmmoObject");

constexpr float kDirectHitDistance = 5;  ///< m within which a launch resolves its aimed hit at once.
constexpr float kLaunchOffset = 1;       ///< m the projectile starts ahead of the muzzle.
constexpr float kTinyLength = 0.00001f;
constexpr float kTurnRate = 0.5f;  ///< Forward-vector change a second as the nose follows the flight.

// A vector shorter than kTinyLength has no usable direction, and dividing by its length could give
// infinities or NaN. Callers get zero instead and test for it before turning the projectile. (0,
// 3, 4) gives (0, 0.6, 0.8).
eng::Vec3 NormalizedOrZero(eng::Vec3 v) {
    return eng::Length(v) < kTinyLength ? eng::Vec3(0) : v / eng::Length(v);
}

// Bits set here are layers a shot passes through, so Fly inverts the mask for its ray. Without
// settings the value 1 leaves out only the lowest bit's layer.
uint32_t FlightIgnoreMask() {
    return ShooterSettings::instance ? ShooterSettings::instance->hitIgnoreMask : 1u;
}

void ShowTrail(eng::Object* trail, bool show) {
    if (!trail) return;
    trail->SetActive(show);
    // A pooled projectile has just been moved from where it last ended; without clearing, the
    // trail would draw a streak from there to the muzzle.
    if (show)
        if (auto* t = trail->Get<eng::TrailRenderer>()) t->Clear();
}
}  // namespace

void ShooterAmmoObject::Describe(eng::Fields& f) {
    f("Ammo", Ammo);
    f("trailObject", trailObject);
    f("hitTransform", hitTransform);
    f("velocity", velocity, {.unit = "m/s"});
    f("elapsedTime", elapsedTime, {.unit = "s"});
    f("ReadyToPerform", ReadyToPerform);
    f("IsHit", IsHit);
    f("rigidBody", rigidBody);
    f("collider", collider);
    f("timer", timer, {.unit = "s"});
}

void ShooterAmmoObject::SetRootObject(eng::Object& copy) {
    root_.Reset(&copy);
}

eng::Object& ShooterAmmoObject::RootObject() const {
    eng::Object* copy = root_.Get();
    return copy ? *copy : object();
}

QM_CombatCore::FighterCore* ShooterAmmoObject::OwnerFighter() const {
    return ParentShooterFighter ? ParentShooterFighter->Get<QM_CombatCore::FighterCore>() : nullptr;
}

eng::Transform& ShooterAmmoObject::Tip() const {
    return hitTransform ? *hitTransform : transform();
}

void ShooterAmmoObject::OnStart() {
    SetAudioSource();
    // References already filled from data win; only empty ones are looked up on this object.
    if (!rigidBody) rigidBody.Reset(Get<eng::RigidBody>());
    if (!collider) collider.Reset(Get<eng::Collider>());
    HandlePhysics(false);
}

void ShooterAmmoObject::SetAudioSource() {
    if (fireAudioSource) return;
    // Sources on the parent are not switched off when ReturnToPool deactivates the projectile, so
    // a hit sound can outlast it. Without a parent they sit on the projectile itself.
    eng::Object& host = object().parent() ? *object().parent() : object();
    auto& fire = host.Add<eng::AudioSource>();
    auto& hit = host.Add<eng::AudioSource>();
    for (eng::AudioSource* s : {&fire, &hit}) {
        s->playOnEnable = false;
        s->spatial = true;
        s->maxDistance = 120;
    }
    fireAudioSource.Reset(&fire);
    hitAudioSource.Reset(&hit);
}

void ShooterAmmoObject::HandlePhysics(bool enable) {
    if (rigidBody) rigidBody->isKinematic = !enable;
    if (collider) collider->SetEnabled(enable);
}

void ShooterAmmoObject::Initialize(eng::Vec3 startPosition, eng::Vec3 direction, float speed,
                                   ReturnCallback returnCallback, eng::Component* owner, eng::Vec3 hitPos,
                                   eng::RaycastHit hit) {
    HandlePhysics(false);
    transform().SetPosition(startPosition);
    elapsedTime = 0;
    timer = 0;
    // The direction is not normalised here, so its length scales the speed: a unit vector at speed
    // 100 gives 100 m/s, one of length 2 gives 200.
    velocity = direction * speed;
    object().SetActive(true);
    ShowTrail(trailObject.Get(), true);
    returnToPoolCallback_ = std::move(returnCallback);
    poolOwner_.Reset(owner);
    // Remembered apart from poolOwner_, which reads empty both when no owner was given and when
    // the owner has since gone. ReturnToPool treats the two cases differently.
    hasPool_ = owner != nullptr;
    returned_ = false;
    hitParentTransform.Reset(nullptr);
    IsHit = false;
    // The gun may be put away before the shot lands: its damage counts as it was at the trigger.
    ShooterWeapon* gun = ParentShooterFighter ? ParentShooterFighter->CurrentWeapon() : nullptr;
    weaponDamage_ = gun ? gun->Damage() : 0;
    targetReactionTag_ = gun ? gun->targetReactionTag : std::string();
    playReactionOnTarget_ = gun ? gun->playReactionOnTarget : true;
    if (!Ammo || Ammo->usesTimedExplosion) return;

    eng::Vec3 impact = hit.transform() ? hit.point : hitPos;
    // With the muzzle at the origin, a target 4 m away is settled now and one 6 m away is left to
    // the flight, unless enableDirectHit is set. The flight ray starts kLaunchOffset ahead, so a
    // target closer than that would already lie behind it.
    if (hit.transform() && (eng::Distance(startPosition, impact) <= kDirectHitDistance || Ammo->enableDirectHit)) {
        // The record's own point served for the distance test; effects, damage and sticking use
        // the aimed point.
        hit.point = hitPos;
        HandleHit(hit);
        if (Ammo->destroyImmediateAfterHit)
            ReturnToPool();
        else
            StickTo(hit, NormalizedOrZero(velocity));
        // A projectile already handed back stays as its pool left it, or it would be given out armed.
        if (!returned_) IsHit = true;
        return;
    }
    eng::Vec3 unit = NormalizedOrZero(direction);
    transform().SetPosition(transform().position() + unit * kLaunchOffset);
    // Must follow the move above, or the first ray would start from the tip's place before the
    // offset.
    previousPosition = Tip().position();
}

void ShooterAmmoObject::OnUpdate() {
    if (!ReadyToPerform || !Ammo) return;
    float dt = world().time().deltaTime;
    // Fused ammunition leaves here, so neither flight nor maxLifetime applies to it.
    if (Ammo->usesTimedExplosion) {
        BurnFuse(dt);
        return;
    }
    // Keeps counting after the hit, so maxLifetime covers flight and sticking together.
    elapsedTime += dt;
    if (!IsHit)
        Fly(dt);
    else
        FollowStuckParent();
    // Flying or following may have returned the projectile in this same frame; a second return
    // would hand one object to the pool twice.
    if (!returned_ && object().activeSelf() && elapsedTime > Ammo->maxLifetime) ReturnToPool();
}

void ShooterAmmoObject::BurnFuse(float dt) {
    // The fuse is tested before time is added, so the blast comes one step after the limit is
    // passed. With a fuse of 1 s and steps of 0.5 s, timer reaches 1.5 on the third step and the
    // fourth explodes.
    if (timer <= Ammo->timer) {
        timer += dt;
        return;
    }
    Explode(transform().position(), nullptr);
    ReturnToPool();
}

// Shared by fuse and impact; hit is null when a fuse ran out. The projectile is not returned here,
// so the caller must do that.
void ShooterAmmoObject::Explode(eng::Vec3 at, const eng::RaycastHit* hit) {
    SpawnExplotionEffect(at);
    if (ParentShooterFighter) ParentShooterFighter->AmmoExploded(this);
    HandleDamageAndExplosion(at, hit);
}

bool ShooterAmmoObject::IsOwnersCollider(const eng::Collider* hit) const {
    if (!ParentShooterFighter || !hit) return false;
    // The shooter's hit bones sit under his object: a shot through his own arm flies on.
    const eng::Object& owner = ParentShooterFighter->object();
    const eng::Object& o = hit->object();
    return &o == &owner || o.IsChildOf(owner);
}

void ShooterAmmoObject::Fly(float dt) {
    eng::Vec3 nextTip = Tip().position() + velocity * dt;
    eng::Vec3 flight = NormalizedOrZero(nextTip - previousPosition);
    // The ray spans the whole step from the last tip to the next, so a fast shot cannot jump over
    // a thin wall: 100 m/s over 0.02 s tests 2 m.
    float length = eng::Distance(previousPosition, nextTip);
    eng::RaycastHit hit;
    bool met = false;
    if (auto* physics = world().module<eng::Physics>()) {
        std::vector<eng::RaycastHit> hits;
        // The full list is needed because a single result could be the shooter's own arm and hide
        // the target behind it. The loop keeps the first entry that is not his, so it relies on
        // the list's order.
        physics->RaycastAll(previousPosition, flight, hits, length, ~FlightIgnoreMask(), eng::QueryTriggers::Ignore);
        for (const eng::RaycastHit& h : hits)
            if (!IsOwnersCollider(h.collider)) {
                hit = h;
                met = true;
                break;
            }
    }
    if (met) {
        HandleHit(hit);
        if (Ammo->destroyImmediateAfterHit) {
            ReturnToPool();
        } else {
            StickTo(hit, flight);
            IsHit = true;
        }
    } else {
        transform().SetPosition(transform().position() + velocity * dt);
        if (eng::SqrLength(flight) > 0) {
            // The nose swings gradually: a 0.02 s step shifts the forward vector by at most 0.01.
            eng::Vec3 forward = eng::MoveTowards(transform().forward(), flight, kTurnRate * dt);
            transform().SetForward(forward);
        }
    }
    previousPosition = Tip().position();
    // Gravity acts after the move, so the step taken matches the ray just tested. From level
    // flight with gravity 10 and steps of 0.1 s, the first step stays level and the second drops
    // 0.1 m.
    velocity.y -= Ammo->gravity * dt;
}

void ShooterAmmoObject::StickTo(const eng::RaycastHit& hit, eng::Vec3 flightDirection) {
    eng::Vec3 at = hit.point;
    // Moves the origin back so that the tip, not the origin, rests at the hit point: a hit at z =
    // 10 with the tip 0.8 m ahead puts the origin at z = 9.2.
    if (hitTransform) at -= flightDirection * eng::Distance(transform().position(), hitTransform->position());
    transform().SetPosition(at);
    if (eng::SqrLength(flightDirection) > 0) transform().SetForward(flightDirection);
    hitParentTransform.Reset(hit.transform());
    // The pose is stored relative to the target only after position and facing are final.
    // FollowStuckParent multiplies it back each frame, so the projectile moves and turns with the
    // target.
    if (hitParentTransform) {
        localHitPosition = hitParentTransform->InverseTransformPoint(transform().position());
        localHitRotation = glm::inverse(hitParentTransform->rotation()) * transform().rotation();
    }
    ShowTrail(trailObject.Get(), false);
}

void ShooterAmmoObject::FollowStuckParent() {
    // What it stuck in may be gone (a blown barrel, a removed body); the arrow goes with it.
    if (!hitParentTransform) {
        ReturnToPool();
        return;
    }
    transform().SetPosition(hitParentTransform->TransformPoint(localHitPosition));
    transform().SetRotation(hitParentTransform->rotation() * localHitRotation);
}

void ShooterAmmoObject::HandleHit(const eng::RaycastHit& hit) {
    if (Ammo->isExplosive) {
        Explode(hit.point, &hit);
        return;
    }
    // Effects depend on the layer that was struck; a layer with no entry shows and plays nothing,
    // yet the damage below still applies.
    if (hit.collider)
        if (const HitEffectData* effect = Ammo->GetHitEffect(hit.collider->object().layer())) {
            SpawnHitEffect(hit, *effect);
            PlayHitSound(effect->hitAudioClip);
        }
    ApplyDirectDamage(hit.point, hit);
}

void ShooterAmmoObject::ReturnToPool() {
    returned_ = true;
    object().SetActive(false);
    if (!hasPool_) return;  // An armed copy with no pool stays where it went off.
    // The owner keeps the pool the callback feeds, so the callback may run only while the owner is
    // alive.
    if (returnToPoolCallback_ && poolOwner_) {
        returnToPoolCallback_(this);
        return;
    }
    // The gun that fired it is gone: nothing will take it back.
    world().Destroy(RootObject());
}

void ShooterAmmoObject::SpawnHitEffect(const eng::RaycastHit& hit, const HitEffectData& effect) {
    auto* content = eng::ContentLibrary::Of(world());
    if (!content) return;
    float lifetime = ShooterSettings::instance ? ShooterSettings::instance->hitEffectLifetime : 2;
    eng::Quat facing = eng::LookRotation(hit.normal);
    // The marker becomes a child of the struck object and moves with it, while the burst stays in
    // the world where it was spawned.
    if (!effect.hitMarker.empty() && hit.collider)
        if (eng::Object* mark = content->Instantiate(effect.hitMarker, hit.point, facing, &hit.collider->object()))
            world().Destroy(*mark, lifetime);
    SpawnHitEffect(hit, effect.hitEffect);
}

void ShooterAmmoObject::SpawnHitEffect(const eng::RaycastHit& hit, const std::string& effectTemplate) {
    auto* content = eng::ContentLibrary::Of(world());
    if (effectTemplate.empty() || !content) return;
    float lifetime = ShooterSettings::instance ? ShooterSettings::instance->hitEffectLifetime : 2;
    if (eng::Object* burst = content->Instantiate(effectTemplate, hit.point, eng::LookRotation(hit.normal)))
        world().Destroy(*burst, lifetime);
}

void ShooterAmmoObject::SpawnExplotionEffect(eng::Vec3 at) {
    auto* content = eng::ContentLibrary::Of(world());
    if (!Ammo->explotionPrefab.empty() && content)
        if (eng::Object* blast = content->Instantiate(Ammo->explotionPrefab, at, eng::Identity()))
            world().Destroy(*blast, Ammo->explotionLifeTime);
    if (Ammo->explotionAudio && hitAudioSource) {
        // The sound lives on the template's root, which stays where the shot left the gun; bring it to the blast.
        eng::Vec3 own = transform().position();
        hitAudioSource->transform().SetPosition(at);
        // Moving the source moves the parent it sits on, which drags the projectile along; its own
        // position is put back.
        transform().SetPosition(own);
        hitAudioSource->PlayOneShot(Ammo->explotionAudio);
    }
}

void ShooterAmmoObject::PlayHitSound(eng::SoundClip* clip) {
    if (!clip || !hitAudioSource) return;
    // One source serves all hit sounds, so a new hit cuts off the one before.
    hitAudioSource->Stop();
    hitAudioSource->clip = clip;
    hitAudioSource->Play();
}

}  // namespace QM_ShooterSystem
