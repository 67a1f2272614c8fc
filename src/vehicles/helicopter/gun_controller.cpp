/*
 * Drives an aircraft's two weapons from player input. While the missile system is in use, a timed
 * scan rebuilds the target list and the lock, and hands both to the target HUD; a missile fired
 * later takes the lock from the latest scan. Each weapon has its own interval and ammunition
 * count, and both draw their shots from the shared pool.
 */
#include "vehicles/helicopter/gun_controller.h"

#include <algorithm>

#include "core/damage/damagable.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "vehicles/helicopter/helicopter_target_ui_manager.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/switching/pool_manager_zorv.h"
#include "vehicles/switching/pooled_shot.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<GunController> registration("GunController");

constexpr float kBulletImpulse = 100;  // N·s along the muzzle's forward.
constexpr float kMissileImpulse = 90;  // N·s along the rail's forward.
constexpr float kFighterPriority = 3;
constexpr float kDamagablePriority = 2;

}  // namespace

GunController::GunController() {
    // Reserving the buffer up front lets scans of up to 32 colliders reuse the same memory.
    scanBuffer_.reserve(kScanBufferSize);
}

void GunController::Describe(eng::Fields& f) {
    f("UseMachineGun", UseMachineGun);
    f("UseMissileSystem", UseMissileSystem);
    f("Bullet_Machinegun", Bullet_Machinegun);
    f("FiringPoint_Machinegun", FiringPoint_Machinegun);
    f("LastTime_Machinegun_Fire", LastTime_Machinegun_Fire, {.unit = "s"});
    f("Machinegun_Firing_Interval", Machinegun_Firing_Interval, {.unit = "s", .min = 0});
    f("AudioClip_Machinegun_Fire", AudioClip_Machinegun_Fire);
    f("Bullet_Missile", Bullet_Missile);
    f("FiringPoints_Missiles", FiringPoints_Missiles);
    f("LastTime_Missile_Fire", LastTime_Missile_Fire, {.unit = "s"});
    f("Missile_Firing_Interval", Missile_Firing_Interval, {.unit = "s", .min = 0});
    f("Missile_Firing_Point_Index", Missile_Firing_Point_Index);
    f("AudioClip_Missile_Fire", AudioClip_Missile_Fire);
    f("Particle_Missile_Firing_Explosion", Particle_Missile_Firing_Explosion);
    f("TargetRange", TargetRange, {.unit = "m", .min = 0});
    f("MaxLockAngle", MaxLockAngle, {.unit = "deg", .min = 0, .max = 180});
    f("TargetLayer", TargetLayer);
    f("BuildingLayer", BuildingLayer);
    f("ScanInterval", ScanInterval, {.unit = "s", .min = 0});
    f("Ammo_Machinegun", Ammo_Machinegun);
    f("Ammo_Missile", Ammo_Missile);
    f("AudioSource_Gun", AudioSource_Gun);
    f("lastScanTime", lastScanTime, {.unit = "s"});
    f("cachedBestTarget", cachedBestTarget);
    f("machineGunKey", machineGunKey);
    f("machineGunButton", machineGunButton);
    f("missileKey", missileKey);
    f("missileButton", missileButton);
}

void GunController::OnUpdate() {
    if (!UseMachineGun && !UseMissileSystem) return;
    const float now = float(world().time().time);
    // The scan runs before the trigger checks, so a missile released in this frame gets the fresh
    // lock. It is spaced by ScanInterval because it costs an overlap query plus a ray for each
    // candidate inside the cone.
    if (UseMissileSystem && now - lastScanTime >= ScanInterval) {
        lastScanTime = now;
        Scan();
        if (HelicopterTargetUIManager* hud = HelicopterTargetUIManager::Instance())
            hud->ReceiveTargets(cachedTargets, cachedBestTarget.Get());
    }
    // The machine gun takes precedence: a missile release in a frame where the gun is held is
    // dropped, because the release is reported for that frame only.
    if (MachineGunHeld())
        Fire_MachineGun();
    else if (MissileReleased())
        Fire_Missile();
}

void GunController::OnDisable() {
    // No scans run while the component is off, so the markers would otherwise stay on screen with
    // old targets.
    if (HelicopterTargetUIManager* hud = HelicopterTargetUIManager::Instance()) hud->ResetAll();
}

bool GunController::MachineGunHeld() const {
    const eng::Input& input = world().input();
    // An empty button name means that only the key is used.
    return input.GetKey(machineGunKey) || (!machineGunButton.empty() && input.GetButton(machineGunButton));
}

bool GunController::MissileReleased() const {
    const eng::Input& input = world().input();
    return input.GetKeyUp(missileKey) || (!missileButton.empty() && input.GetButtonUp(missileButton));
}

void GunController::Scan() {
    // Cleared before any early return, so a scan that finds nothing also drops the old lock.
    cachedTargets.clear();
    cachedBestTarget.Reset();
    auto* physics = world().module<eng::Physics>();
    if (!physics) return;
    const eng::Vec3 origin = transform().position();
    physics->OverlapSphere(origin, TargetRange, scanBuffer_, TargetLayer);
    // Caps the work of one scan; which colliders are dropped depends on the order the query
    // returned them, not on distance.
    if (scanBuffer_.size() > size_t(kScanBufferSize)) scanBuffer_.resize(kScanBufferSize);
    const eng::Vec3 forward = transform().forward();
    const eng::Vec3 sightFrom = FiringPoint_Machinegun ? FiringPoint_Machinegun->position() : origin;
    float bestScore = -9999;
    for (eng::Collider* collider : scanBuffer_) {
        eng::Transform& target = collider->transform();
        if (&target == &transform()) continue;
        eng::Object& candidate = collider->object();
        float priority = 0;
        // The component must sit on the collider's own object. An object with both counts as a
        // fighter, as that test comes first.
        if (candidate.Get<QM_CombatCore::FighterCore>())
            priority = kFighterPriority;
        else if (candidate.Get<QM_Core::Damagable>())
            priority = kDamagablePriority;
        else
            continue;
        const eng::Vec3 toTarget = target.position() - origin;
        const float distance = eng::Length(toTarget);
        const float angle = eng::Angle(forward, eng::Normalized(toTarget));
        // The angle is measured from the nose to one side, so the default 60 gives a cone 120
        // degrees wide.
        if (angle > MaxLockAngle) continue;
        eng::RaycastHit hit;
        const eng::Vec3 sight = target.position() - sightFrom;
        // The ray tests BuildingLayer alone and stops at the target's position, so whatever stands
        // behind the target cannot hide it. It starts at the gun's muzzle, while distance and
        // angle are taken from the craft.
        if (physics->Raycast(sightFrom, sight, hit, eng::Length(sight), BuildingLayer)) continue;
        cachedTargets.emplace_back(&target);
        // One step of priority weighs as much as 100 metres or degrees. A fighter at 100 m and 10
        // degrees scores 300 - 110 = 190 and beats a damagable at 20 m and 5 degrees with 175; at
        // 200 m and 30 degrees it scores 70 and loses.
        const float score = priority * 100 - distance - angle;
        if (score > bestScore) {
            bestScore = score;
            cachedBestTarget.Reset(&target);
        }
    }
}

void GunController::Fire_MachineGun() {
    const float now = float(world().time().time);
    // Returning before anything changes means a refused shot neither restarts the interval nor
    // costs ammunition. An interval of 0 allows a round on each frame while the trigger is held.
    if (now < LastTime_Machinegun_Fire + Machinegun_Firing_Interval || Ammo_Machinegun <= 0) return;
    LastTime_Machinegun_Fire = now;
    --Ammo_Machinegun;
    if (AudioSource_Gun && AudioClip_Machinegun_Fire) AudioSource_Gun->PlayOneShot(AudioClip_Machinegun_Fire);
    eng::Transform* muzzle = FiringPoint_Machinegun ? FiringPoint_Machinegun.Get() : &transform();
    PoolManagerZorv* pool = PoolManagerZorv::Instance();
    if (!pool) return;
    LaunchPooledShot(pool->GetObject(Bullet_Machinegun, muzzle->position(), muzzle->rotation()),
                     muzzle->forward() * kBulletImpulse);
}

void GunController::Fire_Missile() {
    const float now = float(world().time().time);
    if (now < LastTime_Missile_Fire + Missile_Firing_Interval || Ammo_Missile <= 0) return;
    LastTime_Missile_Fire = now;
    // Advanced before use, so with the index at its initial 0 the first missile asks for index 1.
    // The rail and its flash share the index and stay paired.
    ++Missile_Firing_Point_Index;
    --Ammo_Missile;
    if (AudioSource_Gun && AudioClip_Missile_Fire) AudioSource_Gun->PlayOneShot(AudioClip_Missile_Fire);
    eng::Transform* rail = ForShot(FiringPoints_Missiles, Missile_Firing_Point_Index);
    if (!rail) rail = &transform();
    if (PoolManagerZorv* pool = PoolManagerZorv::Instance()) {
        eng::Object* missile = pool->GetObject(Bullet_Missile, rail->position(), rail->rotation());
        // The target is set before launch. Even an empty lock is assigned, so a reused missile
        // cannot keep the target of its previous flight.
        if (auto* script = missile ? missile->GetInChildren<MissileScript>(true) : nullptr)
            script->target = cachedBestTarget;
        LaunchPooledShot(missile, rail->forward() * kMissileImpulse);
    }
    if (eng::ParticleSystem* flash = ForShot(Particle_Missile_Firing_Explosion, Missile_Firing_Point_Index))
        flash->Play();
}

}  // namespace Skarn
