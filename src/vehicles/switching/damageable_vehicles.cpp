#include "vehicles/switching/damageable_vehicles.h"

#include "common/ports/distance_watch.h"
#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/arm_explosive.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace {
eng::ComponentRegistration<DamageableVehicles> registration("DamageableVehicles");

constexpr float kExplosionDelay = 0.1f;  // s from the killing hit to the blast.
constexpr float kReturnDistance = 50;    // m the player must be away before the vehicle comes back.
}  // namespace

void DamageableVehicles::Describe(eng::Fields& f) {
    Damagable::Describe(f);
    f("DestroyVehiclePrefab", DestroyVehiclePrefab);
    f("explosiveAmmo", explosiveAmmo);
    f("onExplode", onExplode);
    f("isTrafficVehicle", isTrafficVehicle);
}

void DamageableVehicles::OnEnable() {
    UpdateHealth(MaxHealth());
    OnDead.Add(this, &DamageableVehicles::OnCarDestory);
}

void DamageableVehicles::OnDisable() {
    OnDead.Remove(this, &DamageableVehicles::OnCarDestory);
}

void DamageableVehicles::OnCarDestory() {
    // Every hit at no health raises the death again: a burst of bullets must not leave a wreck and a blast each.
    if (exploding_.Running()) return;
    exploding_ = StartRoutine(Explode());
}

bool DamageableVehicles::IsDrivenByPlayer() {
    for (auto& component : object().components())
        if (auto* source = dynamic_cast<IDriveSource*>(component.get())) return source->IsDrivenByPlayer();
    return false;
}

eng::Routine DamageableVehicles::Explode() {
    if (isTrafficVehicle) co_await eng::NextFrame();
    co_await eng::Seconds(kExplosionDelay);
    const eng::Vec3 at = transform().position();
    if (auto* content = eng::ContentLibrary::Of(world()); content && !DestroyVehiclePrefab.empty())
        content->Instantiate(DestroyVehiclePrefab, at, transform().rotation());
    QM_ShooterSystem::ArmExplosive(world(), explosiveAmmo, at);
    onExplode.Raise();
    // Driven, the vehicle holds the seated hero, who would hide with it and leave the view inside the wreck: he is
    // put out beside it first, in time for its blast.
    if (IsDrivenByPlayer())
        if (auto* vehicles = PlayerVehicleSwitchManagerZorv::instance()) vehicles->ExitVehicle();
    if (IDistanceWatch* watch = Port<IDistanceWatch>::Get())
        watch->ObjectStatus(&object(), kReturnDistance, true, true, {});
    exploding_ = {};
    object().SetActive(false);
}
