#include "shooter/weapons/throwable_item_object.h"

#include "core/items/item.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/throwable_item.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ThrowableItemObject> registration("ThrowableItemObject");
}

void ThrowableItemObject::Describe(eng::Fields& f) {
    EquippableItemObject::Describe(f);
    f("TotalAmmoCount", TotalAmmoCount);
    f("throwableAmmoSpawnPoint", throwableAmmoSpawnPoint);
    f("throwableItemModel", throwableItemModel);
}

void ThrowableItemObject::OnDisable() {
    // Put away: a grenade left in the hand goes back, or the next equip stacks another and a lit one goes off here.
    ReleaseEquippedAmmo();
}

ShooterAmmoObject* ThrowableItemObject::CreateBullet() {
    ThrowableItem* item = ParentShooterFighter ? ParentShooterFighter->CurrentThrowableItem() : nullptr;
    if (!item) item = dynamic_cast<ThrowableItem*>(itemData);
    ShooterAmmo* ammo = item ? item->ammo : nullptr;
    return ProjectilePool::Create(world(), ammo);
}

ShooterAmmoObject* ThrowableItemObject::GetBullet() {
    ShooterAmmoObject* p = bulletPool_.Pop();
    if (!p) p = CreateBullet();
    if (p) p->object().SetActive(true);
    return p;
}

void ThrowableItemObject::EquipThrowableAmmo() {
    if (TotalAmmoCount <= 0) return;
    ShooterAmmoObject* p = GetBullet();
    CurrentEquippedAmmo.Reset(p);
    if (!p) return;
    eng::Object& holder = p->object().parent() ? *p->object().parent() : p->object();
    if (throwableAmmoSpawnPoint) holder.SetParent(&throwableAmmoSpawnPoint->object(), false);
    holder.transform().SetLocalPosition(eng::Vec3(0));
    holder.transform().SetLocalRotation(eng::Identity());
    p->transform().SetLocalPosition(eng::Vec3(0));
    p->transform().SetLocalRotation(eng::Identity());
    eng::Vec3 start = throwableAmmoSpawnPoint ? throwableAmmoSpawnPoint->position() : p->transform().position();
    p->Initialize(
        start, p->transform().forward(), 0, [this](ShooterAmmoObject* b) { ReturnBullet(b); }, this, eng::Vec3(0),
        eng::RaycastHit{});
    p->ParentShooterFighter.Reset(ParentShooterFighter.Get());
    // It leaves from inside the thrower's arm, whose bone bodies would knock it off its arc; the people it meets
    // further on still stop it with their capsules.
    eng::RigidBody* body = p->rigidBody ? p->rigidBody.Get() : p->Get<eng::RigidBody>();
    if (body)
        if (int hitBone = world().layers().Index("HitBone"); hitBone >= 0) body->excludeLayers |= 1u << hitBone;
}

void ThrowableItemObject::ReleaseEquippedAmmo() {
    ShooterAmmoObject* p = CurrentEquippedAmmo.Get();
    CurrentEquippedAmmo.Reset(nullptr);
    // Only one still in the hand: a thrown one is flying on its own and comes back when it has gone off.
    if (!p || !throwableAmmoSpawnPoint || !p->object().IsChildOf(throwableAmmoSpawnPoint->object())) return;
    ReturnBullet(p);
}

void ThrowableItemObject::ReturnBullet(ShooterAmmoObject* projectile) {
    if (!projectile) return;
    projectile->object().SetActive(false);
    projectile->ReadyToPerform = false;
    projectile->IsHit = false;
    if (!bulletPool_.Push(projectile)) world().Destroy(projectile->RootObject());
}

}  // namespace QM_ShooterSystem
