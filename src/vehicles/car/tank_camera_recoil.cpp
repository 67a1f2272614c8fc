/*
 * Kicks a turret's main camera back and up when triggered, jitters it for a set time, then eases
 * it toward its stored local position. TriggerRecoil only sets the offset and timer; OnUpdate does
 * the moving, and it writes the local position even with no recoil running, so other code that
 * moves this camera locally is pulled against.
 */
#include "vehicles/car/tank_camera_recoil.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/car/tank_turret_controller.h"

namespace {
eng::ComponentRegistration<TankCameraRecoil> registration("TankCameraRecoil");
}

void TankCameraRecoil::Describe(eng::Fields& f) {
    f("turretController", turretController);
    f("recoilPushBack", recoilPushBack, {.unit = "m"});
    f("recoilPushUp", recoilPushUp, {.unit = "m"});
    f("returnSpeed", returnSpeed, {.unit = "1/s", .min = 0});
    f("shakeMagnitude", shakeMagnitude, {.unit = "m", .min = 0});
    f("shakeDuration", shakeDuration, {.unit = "s", .min = 0});
}

void TankCameraRecoil::OnStart() {
    if (TankTurretController* turret = turretController.Get()) {
        _camera = turret->mainCamera;
        turret->cameraRecoil.Reset(this);
    }
    if (_camera) _originPos = _camera->transform().localPosition();
}

void TankCameraRecoil::TriggerRecoil() {
    if (TankTurretController* turret = turretController.Get()) _camera = turret->mainCamera;
    if (_camera) _originPos = _camera->transform().localPosition();
    _recoilOffset = {0, recoilPushUp, -recoilPushBack};
    _shakeTimer = shakeDuration;
}

void TankCameraRecoil::OnUpdate() {
    eng::Camera* camera = _camera.Get();
    if (!camera) return;
    eng::Transform& t = camera->transform();
    const float dt = world().time().deltaTime;
    if (_shakeTimer > 0) {
        eng::Vec3 shake = world().random().InsideUnitSphere() * shakeMagnitude;
        // Set outright from the stored position, so the random offsets do not pile up; depth is
        // left out of the jitter.
        t.SetLocalPosition(_originPos + _recoilOffset + eng::Vec3(shake.x, shake.y, 0));
        _shakeTimer -= dt;
        return;
    }
    // The step is used twice, so the return starts softly: at 0.1 the offset drops to 90% and the
    // camera covers a tenth of its gap to that moving goal.
    const float step = eng::Clamp01(returnSpeed * dt);
    _recoilOffset = eng::Lerp(_recoilOffset, eng::Vec3(0), step);
    t.SetLocalPosition(eng::Lerp(t.localPosition(), _originPos + _recoilOffset, step));
}
