#pragma once
// A gun as data: what it fires, how it reloads and spreads, the clips and masks it plays and where the hands sit
// on it. Magazine size, fire interval, projectile speed and damage are its attributes "Magazine Size",
// "Fire Frequency" (s), "Projectile Speed" (m/s) and "Damage"; one it lacks reads 0.

#include <string>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/animation/anim_graph_clip_info.h"
#include "core/camera/camera_settings.h"
#include "core/items/item.h"
#include "core/items/item_stack.h"
#include "melee/combat_core/combat_weapon.h"

namespace eng {
class SoundClip;
}

namespace QM_ShooterSystem {

class ShooterAmmo;

enum class FireType : int32_t { Single = 0, Auto = 1 };
constexpr auto EnumNames(FireType) {
    return eng::NameList("Single", "Auto");
}

/// Offsets added to the hands' IK goals once they are put on the gun.
struct ArmIkData {
    eng::Vec3 holdHandPosition{0};     ///< m
    eng::Vec3 holdHandRotation{0};     ///< Euler degrees.
    eng::Vec3 supportHandPosition{0};  ///< m
    eng::Vec3 supportHandRotation{0};  ///< Euler degrees.

    void Describe(eng::Fields& f);
};

/// Hand offsets for particular characters.
struct ArmIKReference {
    std::vector<QM_Core::CharacterReference> characterReferences;
    ArmIkData idleIKData;
    ArmIkData aimIKData;

    void Describe(eng::Fields& f);
};

class ShooterWeapon : public QM_CombatCore::CombatWeapon {
public:
    static constexpr const char* kCategoryPath = "Category/Shooter Weapon";

    ShooterAmmo* ammoData = nullptr;
    float range = 100;                       ///< m the player aims over.
    bool useReloadAnimationDuration = true;  ///< The reload lasts its clip; false: reloadTime.
    float reloadTime = 2;                    ///< s
    bool playLoadAnimationPerShot = false;
    float ammoEnableTime = 0;  ///< Normalised time of the reload clip at which the next round shows.
    float soundRange = 50;     ///< m within which a shot alerts fighters.
    eng::SoundClip* fireAudioClip = nullptr;
    eng::SoundClip* triggerAudioClip = nullptr;  ///< The dry click.
    bool autoReload = false;
    bool preventManualReload = false;
    eng::SoundClip* reloadAudioClip = nullptr;
    eng::SoundClip* loadAmmoAudioClip = nullptr;
    bool isBurst = false;  ///< Every shot is a volley of burstFireBulletCount.
    FireType fireType = FireType::Single;
    int burstFireBulletCount = 3;
    eng::Vec2 burstSpreadingAngleRange{2.5f, 5};  ///< Degrees, minimum and maximum.
    QM_ThirdPerson::RecoilInfo weaponRecoilInfo;  ///< The camera's kick at each shot.
    float bulletSpreadRadius = 0.1f;              ///< m around the aimed point.
    bool enableRecoil = true;
    bool hipFire = false;
    bool canAimWithoutAmmo = true;
    bool allowJumpingWhileAiming = true;
    bool zoomWhileAim = true;
    QM_ThirdPerson::CameraSettings aimCameraSettings;  ///< The camera while aiming.
    QM_Core::AnimGraphClipInfo aimClip;
    QM_Core::AnimGraphClipInfo reloadClip;
    QM_Core::Mask reloadAnimationMask = QM_Core::Mask::Arm;
    QM_Core::AnimGraphClipInfo loadAmmoClip;
    QM_Core::AnimGraphClipInfo shootClip;
    bool playReactionOnTarget = true;
    std::string targetReactionTag;
    QM_Core::Mask aimAnimationMask = QM_Core::Mask::Arm;
    QM_Core::Mask shootAnimationMask = QM_Core::Mask::Arm;
    bool isChargedWeapon = false;
    QM_Core::AnimGraphClipInfo chargeClip;
    QM_Core::Mask chargeAnimationMask = QM_Core::Mask::RightArm;
    float chargeForce = 1;  ///< Force multiplier gained per second of charging.
    bool UseHandIkForIdle = true;
    ArmIkData idleIKData;
    ArmIkData aimIKData;
    std::vector<ArmIKReference> iKReferences;

    ShooterWeapon();
    void Describe(eng::Fields& f) override;
    void SetCategory(eng::ContentLibrary& content) override;

    int MagazineSize() const { return GetAttributeValue<int>("Magazine Size"); }
    float FireFrequency() const { return GetAttributeValue<float>("Fire Frequency"); }
    float ProjectileSpeed() const { return GetAttributeValue<float>("Projectile Speed"); }
    float Damage() const { return GetAttributeValue<float>("Damage"); }
};

}  // namespace QM_ShooterSystem
