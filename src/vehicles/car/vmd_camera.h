#pragma once
// The car camera: a root that follows the driven car from behind, with the camera itself on a child, so that a
// gun's recoil can kick the child while the root keeps following. It swings round behind the car as the car
// turns, lets the player look round (and steeply down) and comes back behind after a while, pulls in rather than
// pass through a wall, and widens a little with speed.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
}

class VmdCameraConfig;

class VmdCamera : public eng::Component {
public:
    eng::Ref<eng::Camera> camera;  ///< On a child; found there when not set.
    eng::Ref<eng::Transform> target;
    float focusSmoothTime = 0.06f;   ///< s: how softly the focus follows the car.
    float yawSmoothTime = 0.3f;      ///< s: how soon the camera swings behind a turning car.
    float lookSpeed = 1;             ///< Degrees per unit of look axis.
    float minPitch = -15;            ///< Degrees; negative looks up.
    float maxPitch = 70;             ///< Degrees; the steep look down a gun needs.
    float returnDelay = 2;           ///< s without look input before it swings back behind.
    float returnSmoothTime = 0.5f;   ///< s.
    float collisionRadius = 0.3f;    ///< m.
    float minDistance = 1.2f;        ///< m from the focus, however close the wall.
    float placeBlendSeconds = 0.7f;  ///< From where it was placed to its place behind the car.
    float topSpeed = 150;            ///< km/h at which the speed framing is full.
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";

    VmdCamera() { SetOrder(1); }
    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnLateUpdate() override;

    /// Follows that object from now on; none keeps the previous target.
    void SetTarget(eng::Object* object);
    /// Starts at this pose and glides to its place behind the target.
    void Place(eng::Vec3 position, eng::Quat rotation);
    /// The pitch the player looked to, degrees, on top of the resting one.
    float orbitPitch() const { return orbitPitch_; }
    float orbitYaw() const { return orbitYaw_; }

private:
    const VmdCameraConfig* Config() const;
    void ReadLook(float dt);
    float PulledIn(eng::Vec3 focus, eng::Vec3 wanted) const;

    eng::Vec3 focus_{0};
    eng::Vec3 focusVelocity_{0};
    float yaw_ = 0, yawVelocity_ = 0;
    float orbitYaw_ = 0, orbitPitch_ = 0;
    float orbitYawVelocity_ = 0, orbitPitchVelocity_ = 0;
    float sinceLook_ = 1e9f;
    float distance_ = 0;
    bool following_ = false;
    eng::Vec3 placedPosition_{0};
    eng::Quat placedRotation_{1, 0, 0, 0};
    float placeBlend_ = 1;
    mutable std::vector<eng::RaycastHit> hits_;
};
