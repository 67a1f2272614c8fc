#pragma once
// The player's camera. It orbits the hero under the look input, frames him with an offset, pulls in when
// geometry comes between him and the lens, shakes, kicks under recoil, turns toward points on request, drifts back
// behind him when the controls are left alone, and snaps behind him after a teleport. Its look comes from settings
// records chosen by the player's state and the camera type; any system may force its own for a while. Systems
// reach it through the player hub's camera events, to which it subscribes when created.

#include <vector>

#include "common/ports/hero_parts.h"
#include "core/camera/camera_settings.h"
#include "core/camera/camera_state.h"
#include "core/player/qm_camera_type.h"
#include "core/player/system_state.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
}

namespace QM_Core {
class PlayerController;
}

namespace QM_ThirdPerson {

class LocomotionController;
class LocomotionInputManager;

class CameraController : public eng::Component, public ICameraSnap {
public:
    eng::Ref<eng::Transform> followTarget;  ///< The hero's root.
    QM_Core::QMCameraType CameraType = QM_Core::QMCameraType::ThirdPerson;
    CameraTypeSettings firstPersonCamera;
    CameraTypeSettings thirdPersonCamera;
    uint32_t collisionLayers = 1;                 ///< What blocks the camera.
    float collisionPadding = 0.05f;               ///< m, widens the probe sideways.
    float nearClipPlane = 0.01f;                  ///< m, given to the camera.
    float distanceSmoothTimeWhenOcluded = 0.05f;  ///< s
    float cameraShakeAmount = 0.6f;               ///< Scales every shake.
    float idleDelay = 2;                          ///< s without input before re-aligning.
    float idleAlignSpeed = 2;                     ///< Re-align rate, 1/s.
    /// The player's look speed setting; at kDefaultLookSensitivity the records' own sensitivity holds.
    float lookSensitivity = 3;
    static constexpr float kDefaultLookSensitivity = 3;

    /// After every other component, so that it sees the frame's final poses.
    CameraController() { SetOrder(1); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    /// The settings panel's look speed; values of 0 or less are refused.
    void SetLookSensitivity(float value);
    void StartCameraShake(float currentCameraShakeAmount, float shakeDuration);
    /// Turns toward the point at once, unless the player is turning the camera.
    void CameraLookAtPoint(eng::Vec3 worldPoint);
    /// Forces these settings from the next frame on; nullptr returns to the state's settings.
    void SetCustomCameraState(CameraSettings* cameraSettings);
    void CameraRecoil(const RecoilInfo& recoilInfo);
    /// Behind the follow target at once, with no smoothing left over.
    void SnapCameraToPlayer() override;
    CameraState SystemToCameraState(QM_Core::SystemState state) const;
    static float NormalizeAngle(float angle) { return angle > 180 ? angle - 360 : angle; }
    /// Appends the collision probe's points: the four widened near-plane corners and the lens centre.
    void CalculateNearPlanePoints();

    eng::Quat PlanarRotation() const { return eng::Euler(eng::Vec3(0, rotationY, 0)); }
    const RecoilInfo& GlobalRecoilInfo() const { return globalRecoilInfo_; }
    float CameraTotalRecoilDuration() const { return cameraTotalRecoilDuration_; }
    float CameraShakeDuration = 0;  ///< s left of the running shake.
    float CurrentCameraShakeAmount = 0;

    // Read-outs of the running placement.
    CameraSettings* settings = nullptr;  ///< In use this frame.
    CameraSettings* customSettings = nullptr;
    CameraState currentState = CameraState::Locomotion;
    eng::Vec3 currentFollowPos{0};
    float targetDistance = 0, currDistance = 0;  ///< m
    eng::Vec3 currFramingOffset{0};
    float rotationX = 0, rotationY = 0;              ///< deg, smoothed pitch and yaw.
    float targetRotationX = 0, targetRotationY = 0;  ///< deg
    float rotVelocityX = 0, rotVelocityY = 0;
    float idleTimer = 0;   ///< s without input.
    bool blocked = false;  ///< Something stood between the focus and the lens at the last placement.
    std::vector<eng::Vec3> nearPlanePoints;

private:
    /// Finds the hub, input and locomotion on the follow target and subscribes to the hub's camera events.
    void WireToHero();
    CameraTypeSettings& CurrentTypeSettings();
    CameraSettings* DefaultSettings();
    CameraSettings* SettingsForState(CameraState state);
    QM_Core::SystemState PlayerState() const;
    eng::Transform* FollowTransform();
    void Orbit(float dt, float& pitch, float& yaw);
    void IdleRealign(float dt, float inputLength);
    eng::Vec3 FocusPoint(eng::Vec3 followPos, eng::Vec3 framing, eng::Quat q) const;
    void UpdateDistance(eng::Vec3 focus, float dt);
    void Place(eng::Vec3 focus, eng::Quat q, float sideScale);

    eng::Ref<eng::Camera> camera_;
    eng::Ref<QM_Core::PlayerController> playerController_;
    eng::Ref<LocomotionInputManager> input_;
    eng::Ref<LocomotionController> locomotion_;
    CameraSettings fallbackSettings_;  ///< When content gives a type no default record.
    RecoilInfo globalRecoilInfo_{.CameraRecoilDuration = 0};
    float cameraTotalRecoilDuration_ = 0;
    float distSmoothVel_ = 0;
    eng::Vec3 framingSmoothVel_{0};
    QM_Core::QMCameraType previousCameraType_ = QM_Core::QMCameraType::ThirdPerson;
    bool wasTimeStopped_ = false;
    eng::Vec3 previousPos_{0};
};

}  // namespace QM_ThirdPerson
