/*
 * Sets the aiming camera a throwable starts with and lists its throw settings after those of the
 * item data it extends; its category is looked up by this class's own path.
 */
#include "shooter/weapons/throwable_item.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "shooter/projectiles/shooter_ammo.h"

namespace QM_ShooterSystem {
namespace {
eng::AssetRegistration<ThrowableItem> registration("ThrowableItem");
}

ThrowableItem::ThrowableItem() {
    aimCameraSettings.distance = 0.4f;
    aimCameraSettings.framingOffset = {0.4f, 1.5f, 0};
    aimCameraSettings.followSmoothTime = 0.001f;
    aimCameraSettings.serialized = true;
}

void ThrowableItem::Describe(eng::Fields& f) {
    ThrowableItemData::Describe(f);
    f("ammo", ammo);
    f("zoomWhileAim", zoomWhileAim);
    f("aimCameraSettings", aimCameraSettings);
    f("maxThrowDistance", maxThrowDistance, {.unit = "m", .min = 0});
    f("throwForce", throwForce, {.unit = "m/s", .min = 0});
    // A share, not metres: 0.5 at 10 m/s adds 5 m/s upward on a flat throw.
    f("arcHeight", arcHeight, {.min = 0});
    f("distanceMultiplier", distanceMultiplier, {.min = 0});
}

void ThrowableItem::SetCategory(eng::ContentLibrary& content) {
    category = LoadCategory(content, kCategoryPath);
}

}  // namespace QM_ShooterSystem
