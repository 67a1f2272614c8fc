/*
 * Aims and fires the gun in two passes a frame. The update takes one far point from the camera,
 * turns the turret and then the barrel part of the way toward it, and fires if a control was let
 * go. The late update casts a ray from the fire point along its own forward and puts the crosshair
 * image where that ray lands on screen, so the mark follows the gun and not the player's look. The
 * time of the last shot, the ammunition and the launch point counter are public fields that change
 * with each shot.
 */
#include "vehicles/car/tank_turret_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "vehicles/car/tank_camera_recoil.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/switching/pool_manager_zorv.h"
#include "vehicles/switching/pooled_shot.h"

namespace {
eng::ComponentRegistration<TankTurretController> registration("TankTurretController");

constexpr float kLaunchImpulse = 70;  // N·s along the launch point's forward.
}  // namespace

void TankTurretController::Describe(eng::Fields& f) {
    f("turret", turret);
    f("barrel", barrel);
    f("firePoint", firePoint);
    f("mainCamera", mainCamera);
    f("turretRotateSpeed", turretRotateSpeed, {.min = 0});
    f("barrelRotateSpeed", barrelRotateSpeed, {.min = 0});
    f("minPitch", minPitch, {.unit = "deg", .min = -90, .max = 90});
    f("maxPitch", maxPitch, {.unit = "deg", .min = -90, .max = 90});
    f("aimDistance", aimDistance, {.unit = "m", .min = 0});
    f("Bullet_Missile", Bullet_Missile);
    f("FiringPoints_Missiles", FiringPoints_Missiles);
    f("LastTime_Missile_Fire", LastTime_Missile_Fire, {.unit = "s"});
    f("Missile_Firing_Interval", Missile_Firing_Interval, {.unit = "s", .min = 0});
    f("Missile_Firing_Point_Index", Missile_Firing_Point_Index);
    f("AudioClip_Missile_Fire", AudioClip_Missile_Fire);
    f("Particle_Missile_Firing_Explosion", Particle_Missile_Firing_Explosion);
    f("Ammo_Missile", Ammo_Missile);
    f("AudioSource_Gun", AudioSource_Gun);
    f("cameraRecoil", cameraRecoil);
    f("showCrosshair", showCrosshair);
    f("crosshairSize", crosshairSize, {.unit = "px", .min = 0});
    f("crosshairColor", crosshairColor);
    f("crosshairSprite", crosshairSprite);
    f("fireKey", fireKey);
    f("fireButton", fireButton);
}

void TankTurretController::OnStart() {
    if (!mainCamera) mainCamera.Reset(eng::Camera::Main(world()));
}

void TankTurretController::OnDisable() {
    // The image belongs to an object of its own and would stay on screen once nothing places it
    // any more.
    HideCrosshair();
}

void TankTurretController::OnUpdate() {
    // The offset is the viewport's vertical coordinate: with x at 0.5, a value of 1 lies on the
    // edge of the view and 0.5 would be its middle.
    eng::Vec3 aim = GetScreenCenterAimPoint(1.0f);
    RotateTurret(aim);
    RotateBarrel(aim);
    if (FireReleased()) Fire_Missile();
}

void TankTurretController::OnLateUpdate() {
    // Done after the update has turned turret and barrel, so the ray starts from this frame's aim.
    PlaceCrosshair();
}

bool TankTurretController::FireReleased() const {
    const eng::Input& input = world().input();
    return input.GetKeyUp(fireKey) || (!fireButton.empty() && input.GetButtonUp(fireButton));
}

eng::Vec3 TankTurretController::GetScreenCenterAimPoint(float offsetY) {
    eng::Camera* camera = mainCamera.Get();
    // With no camera the aim is straight ahead of the turret, which therefore keeps its heading.
    if (!camera) return turret ? turret->position() + turret->forward() * aimDistance : transform().position();
    eng::CameraRay ray = camera->ViewportPointToRay({0.5f, offsetY});
    return ray.origin + ray.direction * aimDistance;
}

void TankTurretController::RotateTurret(eng::Vec3 point) {
    eng::Transform* t = turret.Get();
    if (!t) return;
    eng::Vec3 direction = point - t->position();
    // Without its height the direction gives a pure yaw. A point within about 3 cm sideways (0.001
    // is a squared length) leaves no heading to turn to, so the turret stays as it is.
    direction.y = 0;
    if (eng::SqrLength(direction) < 0.001f) return;
    // A share of the remaining angle, not a fixed rate: at speed 5 and a frame of 0.02 s it closes
    // a tenth of the gap, so the turn slows as it nears the aim.
    float step = turretRotateSpeed * world().time().deltaTime;
    t->SetRotation(eng::Slerp(t->rotation(), eng::LookRotation(direction), step));
}

void TankTurretController::RotateBarrel(eng::Vec3 point) {
    eng::Transform* b = barrel.Get();
    if (!b) return;
    eng::Vec3 direction = eng::Normalized(point - b->position());
    float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Only height against horizontal distance counts, so the barrel can pitch while the turret is
    // still turning. A point 1000 m away and 268 m up gives 15 degrees, which the default maxPitch
    // cuts to 10.
    float elevation = glm::degrees(std::atan2(direction.y, horizontal));
    elevation = eng::Clamp(elevation, minPitch, maxPitch);
    // Positive pitch turns the nose down, so a raised barrel is a negative turn about x.
    eng::Quat wanted = eng::Euler({-elevation, 0, 0});
    float step = barrelRotateSpeed * world().time().deltaTime;
    b->SetLocalRotation(eng::Slerp(b->localRotation(), wanted, step));
}

void TankTurretController::Fire_Missile() {
    const float now = float(world().time().time);
    // A release that comes too early or without ammunition is dropped, not queued, and changes
    // nothing because the state is written below. With an interval of 2 s and a shot at 10 s, the
    // next can leave at 12 s.
    if (now < LastTime_Missile_Fire + Missile_Firing_Interval || Ammo_Missile <= 0) return;
    LastTime_Missile_Fire = now;
    // Moved on before use, so from its default of 0 the first shot asks for entry 1. The same
    // number picks launch point and flash, which keeps the two in step.
    ++Missile_Firing_Point_Index;
    --Ammo_Missile;
    if (AudioSource_Gun && AudioClip_Missile_Fire) AudioSource_Gun->PlayOneShot(AudioClip_Missile_Fire);

    eng::Transform* point = ForShot(FiringPoints_Missiles, Missile_Firing_Point_Index);
    if (!point) point = firePoint ? firePoint.Get() : &transform();
    PoolManagerZorv* pool = PoolManagerZorv::Instance();
    eng::Object* missile = pool ? pool->GetObject(Bullet_Missile, point->position(), point->rotation()) : nullptr;
    // Pooled missiles are used again, so a target from an earlier flight could still be set; it is
    // cleared before the launch.
    if (auto* script = missile ? missile->GetInChildren<Skarn::MissileScript>(true) : nullptr) script->target.Reset();
    LaunchPooledShot(missile, point->forward() * kLaunchImpulse);
    if (eng::ParticleSystem* flash = ForShot(Particle_Missile_Firing_Explosion, Missile_Firing_Point_Index))
        flash->Play();
    if (cameraRecoil) cameraRecoil->TriggerRecoil();
}

void TankTurretController::HideCrosshair() {
    if (eng::UiImage* image = crosshairSprite.Get()) image->object().SetActive(false);
}

void TankTurretController::PlaceCrosshair() {
    eng::UiImage* image = crosshairSprite.Get();
    eng::Camera* camera = mainCamera.Get();
    if (!image) return;
    if (!showCrosshair || !camera || !firePoint) return HideCrosshair();
    eng::Vec3 origin = firePoint->position(), forward = firePoint->forward();
    eng::Vec3 point = origin + forward * aimDistance;
    eng::RaycastHit hit;
    if (auto* physics = world().module<eng::Physics>(); physics && physics->Raycast(origin, forward, hit, aimDistance))
        point = hit.point;
    eng::Vec3 screen = camera->WorldToScreenPoint(point);
    eng::UiRect* rect = image->object().Get<eng::UiRect>();
    eng::Object* parent = image->object().parent();
    eng::UiRect* frame = parent ? parent->Get<eng::UiRect>() : nullptr;
    // A point behind the camera has no meaningful place on screen, and a frame that is not laid
    // out yet cannot convert one.
    if (screen.z < 0 || !rect || !frame || !frame->laidOut()) return HideCrosshair();
    image->object().SetActive(true);
    image->color = crosshairColor;
    // Turns screen pixels into the frame's units: a 10 px crosshair at a scale of 2 becomes 5
    // units. A scale of zero counts as 1 to keep the division valid.
    const float pixelScale = frame->pixelScale() > 0 ? frame->pixelScale() : 1;
    rect->size = eng::Vec2(crosshairSize / pixelScale);
    // Measured from the anchor in the frame, which is where an anchored position starts.
    const eng::Vec2 anchor = frame->localMin() + rect->anchorMin * frame->rectSize();
    rect->anchoredPosition = frame->ScreenToLocal(eng::Vec2(screen.x, screen.y)) - anchor;
}
