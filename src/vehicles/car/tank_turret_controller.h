#pragma once
// The tank's gun while it is driven: the turret turns toward where the car camera looks, the barrel pitches within
// its limits, a release of the fire button sends a missile from the launch points in turn, and a crosshair shows
// where the barrel points.

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class Camera;
class ParticleSystem;
class SoundClip;
class UiImage;
}  // namespace eng

class TankCameraRecoil;

class TankTurretController : public eng::Component {
public:
    eng::Ref<eng::Transform> turret;     ///< Turns about the vertical.
    eng::Ref<eng::Transform> barrel;     ///< Pitches in its local frame.
    eng::Ref<eng::Transform> firePoint;  ///< Where the crosshair's ray starts.
    eng::Ref<eng::Camera> mainCamera;    ///< The car camera while driven; the main camera when unset at start.
    float turretRotateSpeed = 5;
    float barrelRotateSpeed = 5;
    float minPitch = -20;  ///< Degrees of barrel elevation.
    float maxPitch = 10;
    float aimDistance = 1000;    ///< m
    std::string Bullet_Missile;  ///< Template of the missile.
    std::vector<eng::Ref<eng::Transform>> FiringPoints_Missiles;
    float LastTime_Missile_Fire = 0;    ///< Game time of the last shot, s.
    float Missile_Firing_Interval = 0;  ///< s between shots.
    int Missile_Firing_Point_Index = 0;
    eng::SoundClip* AudioClip_Missile_Fire = nullptr;
    std::vector<eng::Ref<eng::ParticleSystem>> Particle_Missile_Firing_Explosion;
    int Ammo_Missile = 20;
    eng::Ref<eng::AudioSource> AudioSource_Gun;
    eng::Ref<TankCameraRecoil> cameraRecoil;
    bool showCrosshair = true;
    float crosshairSize = 10;  ///< Screen pixels.
    eng::Color crosshairColor{1, 0, 0, 1};
    eng::Ref<eng::UiImage> crosshairSprite;  ///< The crosshair's image; the turret places it over the aim.
    eng::Key fireKey = eng::Key::Mouse1;     ///< Fires on release.
    std::string fireButton = "TankFire";     ///< The touch button's name; fires on release too.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    eng::Vec3 GetScreenCenterAimPoint(float offsetY);
    void RotateTurret(eng::Vec3 point);
    void RotateBarrel(eng::Vec3 point);
    void Fire_Missile();

private:
    bool FireReleased() const;
    void PlaceCrosshair();
    void HideCrosshair();
};
