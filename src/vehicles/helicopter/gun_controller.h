#pragma once
// An aircraft's weapons: it scans ahead for targets, locks the best one, fires pooled machine-gun rounds while the
// gun button is held and a pooled homing missile when the missile button is let go. Switched on while the player
// flies, off after he leaves.

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_parts.h"

namespace eng {
class AudioSource;
class Collider;
class ParticleSystem;
class SoundClip;
}  // namespace eng

namespace Skarn {

class GunController : public eng::Component, public IVehicleGuns {
public:
    static constexpr int kScanBufferSize = 32;

    bool UseMachineGun = false;
    bool UseMissileSystem = false;
    std::string Bullet_Machinegun;                    ///< Template of a round.
    eng::Ref<eng::Transform> FiringPoint_Machinegun;  ///< Also where the sight test starts.
    float LastTime_Machinegun_Fire = 0;               ///< Game time, s.
    float Machinegun_Firing_Interval = 0;             ///< s between rounds.
    eng::SoundClip* AudioClip_Machinegun_Fire = nullptr;
    std::string Bullet_Missile;  ///< Template of a missile.
    std::vector<eng::Ref<eng::Transform>> FiringPoints_Missiles;
    float LastTime_Missile_Fire = 0;    ///< Game time, s.
    float Missile_Firing_Interval = 0;  ///< s between missiles.
    int Missile_Firing_Point_Index = 0;
    eng::SoundClip* AudioClip_Missile_Fire = nullptr;
    std::vector<eng::Ref<eng::ParticleSystem>> Particle_Missile_Firing_Explosion;
    float TargetRange = 300;  ///< m
    float MaxLockAngle = 60;  ///< Degrees off the nose.
    uint32_t TargetLayer = 0;
    uint32_t BuildingLayer = 0;  ///< What hides a target.
    float ScanInterval = 0.15f;  ///< s
    int Ammo_Machinegun = 240;
    int Ammo_Missile = 20;
    eng::Ref<eng::AudioSource> AudioSource_Gun;
    float lastScanTime = 0;  ///< Game time, s.
    std::vector<eng::Ref<eng::Transform>> cachedTargets;
    eng::Ref<eng::Transform> cachedBestTarget;
    eng::Key machineGunKey = eng::Key::Mouse0;  ///< Fires while held.
    std::string machineGunButton = "MachineGun";
    eng::Key missileKey = eng::Key::Mouse1;  ///< Fires on release.
    std::string missileButton = "Missile";

    GunController();
    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDisable() override;

    bool HasMachineGun() const override { return UseMachineGun; }
    bool HasMissileSystem() const override { return UseMissileSystem; }

    void Fire_MachineGun();
    void Fire_Missile();
    /// Fills cachedTargets and cachedBestTarget from what is in range, ahead and in sight.
    void Scan();

private:
    bool MachineGunHeld() const;
    bool MissileReleased() const;

    std::vector<eng::Collider*> scanBuffer_;
};

}  // namespace Skarn
