#pragma once
// A gun on a stand, for the shooting range: it turns toward the chosen aim point, fires the gun it holds with the
// shooting input (once a press, or while held for automatic guns), reloads it with the reload input, and
// changes guns and aim points with its own keys. It holds its guns through the ShooterFighter beside it.

#include <vector>

#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_ShooterSystem {

class ShooterFighter;
class ShooterInputManger;
class ShooterWeaponObject;

class RangeGunStand : public eng::Component {
public:
    std::vector<eng::Ref<eng::Transform>> aimPoints;
    std::vector<eng::Ref<ShooterWeaponObject>> guns;
    eng::Ref<eng::Transform> pivot;  ///< What turns toward the aim; the stand itself when empty.
    eng::Key nextTargetKey = eng::Key::Tab;
    eng::Key nextGunKey = eng::Key::Q;
    float turnSpeed = 240;  ///< deg/s
    int CurrentTarget = 0;
    int CurrentGun = 0;
    int ShotsFired = 0;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    void Equip(int gunIndex);
    void Fire();
    void Reload();

private:
    ShooterWeaponObject* Gun() const;
    void Aim(float dt);
    void PlayShotEffects(ShooterWeaponObject& gun);
    void HideFlash();

    eng::Ref<ShooterFighter> fighter_;
    eng::Ref<ShooterInputManger> input_;
    double nextShotTime_ = 0;
};

}  // namespace QM_ShooterSystem
