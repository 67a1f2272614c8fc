#pragma once
// Kicks the car camera back and up at each tank shot, shakes it for a moment and lets it drift home. It writes the
// camera's local position, so the camera must hang under the root that follows the tank.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
}

class TankTurretController;

class TankCameraRecoil : public eng::Component {
public:
    eng::Ref<TankTurretController> turretController;
    float recoilPushBack = 0.8f;   ///< m
    float recoilPushUp = 0.2f;     ///< m
    float returnSpeed = 3;         ///< Share of the way home per second.
    float shakeMagnitude = 0.05f;  ///< m
    float shakeDuration = 0.15f;   ///< s

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    void TriggerRecoil();

    eng::Vec3 originPos() const { return _originPos; }
    eng::Vec3 recoilOffset() const { return _recoilOffset; }

private:
    eng::Ref<eng::Camera> _camera;
    eng::Vec3 _originPos{0};  ///< The camera's local position at rest.
    float _shakeTimer = 0;
    eng::Vec3 _recoilOffset{0};
};
