#pragma once
// A plain chase camera until the orbit camera takes its place: it keeps its own heading, turned by the look
// input, and follows the hero from behind and above at a fixed distance, easing after him.

#include "common/ports/hero_parts.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ThirdPerson {

class LocomotionInputManager;

class HeroChaseCamera : public eng::Component, public ICameraSnap {
public:
    eng::Ref<eng::Object> target;         ///< The hero; the object tagged "Player" when empty.
    float distance = 4.5f;                ///< m behind the focus.
    float focusHeight = 1.5f;             ///< m above the hero's feet.
    float pitch = 15;                     ///< deg, looking down.
    float minPitch = -30, maxPitch = 60;  ///< deg
    float lookSpeed = 0.15f;              ///< deg a unit of look input.
    float followSmoothTime = 0.08f;       ///< s

    /// After the hero and his systems.
    HeroChaseCamera() { SetOrder(1); }

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnLateUpdate() override;
    /// Straight behind the hero, without easing.
    void SnapCameraToPlayer() override;

private:
    eng::Vec3 FocusPoint() const;

    float yaw_ = 0;
    eng::Vec3 focus_{0};
    eng::Vec3 focusVelocity_{0};
};

}  // namespace QM_ThirdPerson
