#pragma once
// A throwable (a grenade) as data: the ammunition it throws, the aiming camera's wish and how hard and high it
// is thrown; its aim and throw clips come with the throwable item it extends.

#include "core/camera/camera_settings.h"
#include "core/items/equippable_item.h"

namespace QM_ShooterSystem {

class ShooterAmmo;

class ThrowableItem : public QM_ThirdPerson::ThrowableItemData {
public:
    static constexpr const char* kCategoryPath = "Category/Throwable";

    ShooterAmmo* ammo = nullptr;
    bool zoomWhileAim = true;
    QM_ThirdPerson::CameraSettings aimCameraSettings;  ///< The camera while aiming a throw.
    float maxThrowDistance = 5;                        ///< m that scales the throw force.
    float throwForce = 10;                             ///< m/s of launch speed.
    float arcHeight = 0.5f;                            ///< Share of the speed added upward on flat throws.
    float distanceMultiplier = 0.8f;                   ///< Weight of the horizontal distance in the force.

    ThrowableItem();
    void Describe(eng::Fields& f) override;
    void SetCategory(eng::ContentLibrary& content) override;
};

}  // namespace QM_ShooterSystem
