#pragma once
// The camera that follows the motorbike: the player orbits it with the look input, it drifts back behind the
// bike after a while without input, and it pulls in when something stands between the bike and the lens. It can
// shake, fading over the shake's last second.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_parts.h"

namespace eng {
class Camera;
}

namespace Tulmen_Pro {

struct UniversalCameraSettings {
    float distance = 4;                   ///< m behind the focus point.
    eng::Vec3 framingOffset{0, 1.5f, 0};  ///< x sideways shift, y focus height, z focus shift along the view, m.
    float followSmoothSpeed = 10;         ///< 1/s; 0 or less follows at once.
    float framingSmoothSpeed = 10;        ///< 1/s; 0 or less at once.
    float rotationSmoothTime = 0.08f;     ///< s.
    float sensitivity = 1;
    float minVerticalAngle = -45;  ///< Degrees.
    float maxVerticalAngle = 70;
    bool enableCameraCollisions = true;
    void Describe(eng::Fields& f);
};

class UniversalCameraController : public eng::Component, public IFollowCamera {
public:
    static constexpr float kRestPitch = 20;      ///< Degrees.
    static constexpr float kMaxLookInput = 30;   ///< Degrees a frame.
    static constexpr float kMinDistance = 0.3f;  ///< m.

    eng::Ref<eng::Transform> followTarget;
    UniversalCameraSettings settings;
    uint32_t collisionLayers = 1;                  ///< Layers that pull the camera in.
    float collisionPadding = 0.05f;                ///< m added round the near plane.
    float nearClipPlane = 0.01f;                   ///< m, given to the camera at creation.
    float distanceSmoothTimeWhenOccluded = 0.05f;  ///< s.
    float idleDelay = 2;                           ///< s without look input before the camera returns behind.
    float idleAlignSpeed = 2;                      ///< 1/s.

    // State.
    float rotationX = 0, rotationY = 0;              ///< Pitch and yaw, degrees.
    float targetRotationX = 0, targetRotationY = 0;  ///< Wanted.
    float rotSmoothVelX = 0, rotSmoothVelY = 0, distSmoothVel = 0;
    float currDistance = 0, targetDistance = 0;  ///< m.
    eng::Vec3 currFramingOffset{0}, framingSmoothVel{0};
    eng::Vec3 currentFollowPos{0};
    float idleTimer = 0;
    std::vector<eng::Vec3> nearPlanePoints;
    float cachedFov = 0, cachedAspect = 0;
    float CameraShakeDuration = 0;          ///< s left.
    float CurrentCameraShakeAmount = 0.6f;  ///< m.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    void SetFollowTarget(eng::Transform* target) override;
    void SnapCameraToTarget();
    void StartCameraShake(float amount, float duration);

private:
    void BuildNearPlanePoints();
    void RotationInput(float dt);
    void FollowPosition(float dt);
    eng::Vec3 FocusPoint(eng::Quat rotation) const;
    void Collision(float dt);
    void Apply();

    eng::Ref<eng::Camera> cam_;
};

}  // namespace Tulmen_Pro
