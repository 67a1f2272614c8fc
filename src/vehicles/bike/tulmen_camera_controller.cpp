/*
 * Keeps one entry of a camera list switched on and, on each update, feeds it a lens angle and
 * noise gains worked out from the bike's speed. OnStart activates the entry at currentCameraIndex
 * and records the targets that resetCameratarget later puts back by index. OnUpdate handles the
 * switch input first, so the values computed after it go to the newly chosen camera. Empty list
 * entries still take up an index, but they receive nothing.
 */
#include "vehicles/bike/tulmen_camera_controller.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/bike/ui_button_tlm_pro.h"
#include "vehicles/bike/virtual_camera.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<CameraController> registration("TulmenCameraController");

constexpr const char* kBikePrefix = "TLM_Pro";
}  // namespace

void CameraController::Describe(eng::Fields& f) {
    f("cameras", cameras);
    f("bikeController", bikeController);
    f("speedThresholdForShake", speedThresholdForShake, {.unit = "m/s", .min = 0});
    f("shakeAmplitude", shakeAmplitude, {.min = 0});
    f("shakeFrequency", shakeFrequency, {.min = 0});
    f("switchCameraKey", switchCameraKey);
    f("switchCameraButton", switchCameraButton);
    f("minFOV", minFOV, {.unit = "deg", .min = 1, .max = 179});
    f("maxFOV", maxFOV, {.unit = "deg", .min = 1, .max = 179});
    f("FOV_smoother", FOV_smoother, {.unit = "1/s", .min = 0});
    f("currentCameraIndex", currentCameraIndex, {.min = 0});
    f("isShaking", isShaking);
    f("smoothFOV", smoothFOV, {.unit = "deg"});
    f.Method("SwitchCamera", &CameraController::SwitchCamera);
    f.Method("resetCameratarget", &CameraController::resetCameratarget);
}

// rfind with position 0 can match only at the very start, so a prefix found later in the name is
// left alone: "TLM_ProRex" gives "Rex", while "MyTLM_Pro" stays whole.
std::string CameraController::RemovePrefix(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

void CameraController::NameAfterBike() {
    if (TulmenBikeController* bike = bikeController.Get())
        object().SetName("CameraController_" + RemovePrefix(bike->object().name(), kBikePrefix));
}

void CameraController::OnCreate() {
    // It lives at the top of the scene, so that the bike's moves do not carry it.
    object().SetParent(nullptr, true);
    // Equals the default minFOV, so with default settings a bike at rest starts with no zoom. With
    // another minFOV the lens glides there from 60.
    smoothFOV = 60;
    NameAfterBike();
}

void CameraController::OnStart() {
    for (size_t i = 0; i < cameras.size(); ++i)
        if (VirtualCamera* camera = cameras[i].Get()) camera->object().SetActive(int(i) == currentCameraIndex);
    // Both lists get one entry per camera, an empty reference where the camera is missing, so that
    // index i means the same camera in all three lists.
    initialCameraFollowTargets_.clear();
    initialCameraLookAtTargets_.clear();
    for (const auto& camera : cameras) {
        initialCameraFollowTargets_.push_back(camera ? camera->Follow : eng::Ref<eng::Transform>());
        initialCameraLookAtTargets_.push_back(camera ? camera->LookAt : eng::Ref<eng::Transform>());
    }
}

VirtualCamera* CameraController::Current() const {
    // An index outside the list yields null instead of reading past its end; callers must check,
    // since an entry may be empty too.
    if (currentCameraIndex < 0 || currentCameraIndex >= int(cameras.size())) return nullptr;
    return cameras[size_t(currentCameraIndex)].Get();
}

void CameraController::OnUpdate() {
    const bool key = switchCameraKey != eng::Key::None && world().input().GetKeyDown(switchCameraKey);
    if (key || (switchCameraButton && switchCameraButton->isPressed)) SwitchCamera();
    TulmenBikeController* bike = bikeController.Get();
    const float speed = bike ? eng::Length(bike->localBikeVelocity) : 0.f;
    // The null test must come first, because Shake uses the bike without checking it. A disabled
    // bike stops the shake even if its last velocity is still high.
    if (bike && speed > speedThresholdForShake && bike->IsActiveAndEnabled())
        Shake(speed);
    else if (isShaking)
        StopShaking();
    // Without a bike the speed is 0, and the divisor 1 makes the wanted angle minFOV.
    const float maxSpeed = bike ? bike->bikeSettings.maxSpeed : 1.f;
    const float wanted = minFOV + std::clamp(speed / maxSpeed, 0.f, 1.f) * (maxFOV - minFOV);
    // The share is capped at 1 so that a long frame lands on the wanted angle and does not
    // overshoot it. With limits 60 and 80, half of top speed wants 70; at 0.02 s and a smoother of
    // 5 the share is 0.1, so 60 becomes 61.
    smoothFOV = eng::LerpUnclamped(smoothFOV, wanted, std::clamp(world().time().deltaTime * FOV_smoother, 0.f, 1.f));
    if (VirtualCamera* camera = Current()) camera->fieldOfView = smoothFOV;
}

void CameraController::Shake(float speed) {
    isShaking = true;
    const float maxSpeed = bikeController->bikeSettings.maxSpeed;
    const float span = maxSpeed - speedThresholdForShake;
    // Ramps from 0 at the threshold to 1 at top speed: with 50 and 100, a speed of 75 gives 0.5. A
    // threshold equal to top speed would divide by zero, hence the test.
    const float t = span == 0 ? 0.f : std::clamp((speed - speedThresholdForShake) / span, 0.f, 1.f);
    if (VirtualCamera* camera = Current()) {
        camera->amplitudeGain = shakeAmplitude * t;
        camera->frequencyGain = shakeFrequency * t;
    }
}

void CameraController::StopShaking() {
    isShaking = false;
    // Clears the whole list, not just the current camera, so that one left in mid-shake does not
    // come back still wobbling.
    for (const auto& camera : cameras)
        if (camera) {
            camera->amplitudeGain = 0;
            camera->frequencyGain = 0;
        }
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) return;
    if (VirtualCamera* camera = Current()) camera->object().SetActive(false);
    // Wraps from the last entry to the first. With a single camera the index stays 0, and that
    // camera is turned off and on again.
    currentCameraIndex = (currentCameraIndex + 1) % int(cameras.size());
    if (VirtualCamera* camera = Current()) camera->object().SetActive(true);
    StopShaking();
}

void CameraController::SetCameratarget(eng::Transform* follow, eng::Transform* lookAt) {
    for (const auto& camera : cameras)
        if (camera) {
            camera->Follow.Reset(follow);
            camera->LookAt.Reset(lookAt);
        }
    StopShaking();
}

void CameraController::resetCameratarget() {
    // The second bound covers a call before OnStart, when nothing has been recorded, and cameras
    // appended since, which keep their present targets.
    for (size_t i = 0; i < cameras.size() && i < initialCameraFollowTargets_.size(); ++i)
        if (VirtualCamera* camera = cameras[i].Get()) {
            camera->Follow = initialCameraFollowTargets_[i];
            camera->LookAt = initialCameraLookAtTargets_[i];
        }
    StopShaking();
}

}  // namespace Tulmen_Pro
